// The record serializer: field order, float text, defaults, empty forms, overwrite in place and
// refused type mismatches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

using namespace engine;

namespace {

// Tests that turn records into JSON text with ToJson and read them back with ParseJson, which
// yields a new record, or FromJson, which writes into one that already exists. Each struct names
// its fields through ENGINE_FIELDS, and that list decides what is written and in which order. Slot
// gathers the different field kinds in one record, and the smaller structs cover nesting,
// inheritance and self-containing lists. The fixture captures the log around each test, so a test
// can check messages as well as values.
enum class Kind { None = 0, Sword = 3, Shield = 7 };

struct Stack {
    std::string id;
    int count = 1;
    ENGINE_FIELDS(Stack, ENGINE_FIELD(id) ENGINE_FIELD(count))
};

struct Profile {
    std::string name;
    int level = 1;
    ENGINE_FIELDS(Profile, ENGINE_FIELD(name) ENGINE_FIELD(level))
};

// The defaults here are spelled out in the exact text that
// DefaultsWriteInDeclarationOrderWithEmptyForms expects, so adding, moving or changing a field
// means changing that text too.
struct Slot {
    int zeta = 5;  // declared first on purpose: order follows the declaration, not the alphabet
    float hp = -1.0f;
    float speed = 0.1f;
    double ratio = 0.25;
    std::int64_t stamp = 0;
    bool tutorial = true;
    Kind kind = Kind::Sword;
    std::string title;
    Vector3 home{1.0f, 2.0f, 3.0f};
    Color tint{1.0f, 0.5f, 0.25f, 1.0f};
    std::vector<Stack> inventory;
    std::vector<std::string> flags;
    // Left null by default, as is shared. Both are written in their empty form, a default record
    // and an empty list, while the unset rank is written as null.
    std::shared_ptr<Profile> profile;
    std::shared_ptr<std::vector<int>> shared;
    std::optional<int> rank;
    int _private = 9;
    int scratch = 3;  // rebuilt on load, never saved
    ENGINE_FIELDS(Slot,
                  ENGINE_FIELD(zeta) ENGINE_FIELD(hp) ENGINE_FIELD(speed) ENGINE_FIELD(ratio)
                      ENGINE_FIELD(stamp) ENGINE_FIELD(tutorial) ENGINE_FIELD(kind) ENGINE_FIELD(title)
                          ENGINE_FIELD(home) ENGINE_FIELD(tint) ENGINE_FIELD(inventory) ENGINE_FIELD(flags)
                              ENGINE_FIELD(profile) ENGINE_FIELD(shared) ENGINE_FIELD(rank)
                                  ENGINE_FIELD(_private) ENGINE_FIELD_TRANSIENT(scratch))
};

struct Base {
    int a = 1;
    ENGINE_FIELDS(Base, ENGINE_FIELD(a))
};
struct Derived : Base {
    int b = 2;
    // The base's fields are pulled in ahead of b, which is what puts a first in the written text.
    ENGINE_FIELDS(Derived, ENGINE_FIELDS_BASE(Base) ENGINE_FIELD(b))
};

// A record that holds a list of its own type, so the depth of its JSON is set by the text and not
// by the C++ type.
struct Node {
    int v = 0;
    std::vector<Node> kids;
    ENGINE_FIELDS(Node, ENGINE_FIELD(v) ENGINE_FIELD(kids))
};

// Echo is switched off because several tests provoke refusals on purpose. Capture has to run
// before the test body for Log::Count and Log::Contains to see its messages, and TearDown undoes
// both so that later tests log normally.
class JsonSerializerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetEcho(true);
    }
};

TEST_F(JsonSerializerTest, DefaultsWriteInDeclarationOrderWithEmptyForms) {
    Slot s;
    // The enum appears as its number, 3 for Sword, and scratch is missing because it is marked
    // transient.
    EXPECT_EQ(ToJson(s),
              R"({"zeta":5,"hp":-1,"speed":0.1,"ratio":0.25,"stamp":0,"tutorial":true,"kind":3,"title":"",)"
              R"("home":{"x":1,"y":2,"z":3},"tint":{"r":1,"g":0.5,"b":0.25,"a":1},"inventory":[],"flags":[],)"
              R"("profile":{"name":"","level":1},"shared":[],"rank":null,"_private":9})");
}

TEST_F(JsonSerializerTest, RoundTripKeepsValuesAndFloatText) {
    Slot s;
    s.hp = 100.0f;
    s.speed = 3.3f;
    // Too large for 32 bits, so a reader that narrowed whole numbers to int would lose it.
    s.stamp = 1768478400000;
    s.kind = Kind::Shield;
    s.title = "Knight \xC3\xA9";
    s.inventory = {{"potion", 3}, {"sword", 1}};
    s.profile = std::make_shared<Profile>(Profile{"Ann", 4});
    s.rank = 2;
    std::string text = ToJson(s);
    // The float 3.3f is really about 3.29999995. Widening it to double before printing would show
    // those digits instead of 3.3.
    EXPECT_NE(text.find(R"("hp":100,"speed":3.3,)"), std::string::npos) << text;

    auto back = ParseJson<Slot>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hp, 100.0f);
    EXPECT_EQ(back->speed, 3.3f);
    EXPECT_EQ(back->stamp, 1768478400000);
    EXPECT_EQ(back->kind, Kind::Shield);
    EXPECT_EQ(back->title, s.title);
    ASSERT_EQ(back->inventory.size(), 2u);
    EXPECT_EQ(back->inventory[0].id, "potion");
    EXPECT_EQ(back->inventory[0].count, 3);
    EXPECT_EQ(back->profile->name, "Ann");
    EXPECT_EQ(back->rank, 2);
    // Writing the copy again and comparing the whole text also covers the fields not checked one
    // by one, such as home, tint and flags.
    EXPECT_EQ(ToJson(*back), text);
}

TEST_F(JsonSerializerTest, FloatsAreShortestRoundTripText) {
    struct Case {
        float v;
        const char* text;
    };
    for (const Case& c : {Case{0.1f, "0.1"}, Case{100.0f, "100"}, Case{-2.5f, "-2.5"}, Case{1e-7f, "1e-07"},
                          Case{16777216.0f, "16777216"}, Case{3.4028235e38f, "3.4028235e+38"}}) {
        Slot s;
        s.hp = c.v;
        std::string text = ToJson(s);
        // The comma after the number makes the match exact: without it, 100 would also be found in
        // 1000.
        EXPECT_NE(text.find(std::string("\"hp\":") + c.text + ","), std::string::npos) << text;
        EXPECT_EQ(ParseJson<Slot>(text)->hp, c.v);
    }
}

TEST_F(JsonSerializerTest, NonFiniteIsWrittenAsZeroAndLoggedOnce) {
    Slot s;
    s.hp = std::numeric_limits<float>::quiet_NaN();
    s.speed = std::numeric_limits<float>::infinity();
    std::string text = ToJson(s);
    EXPECT_NE(text.find(R"("hp":0,"speed":0,)"), std::string::npos) << text;
    // Two fields are bad, yet one ToJson call leaves a single log entry.
    EXPECT_EQ(Log::Count("NaN or infinity"), 1);
}

TEST_F(JsonSerializerTest, MissingMembersKeepDefaultsAndUnknownAreIgnored) {
    auto s = ParseJson<Slot>(R"({"hp":7,"nobody":{"deep":[1,2]},"inventory":[{"id":"x"}]})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hp, 7.0f);  // an integer number reads into a float field
    EXPECT_EQ(s->zeta, 5);
    EXPECT_EQ(s->speed, 0.1f);
    EXPECT_EQ(s->scratch, 3);
    ASSERT_EQ(s->inventory.size(), 1u);
    EXPECT_EQ(s->inventory[0].count, 1);  // a list element starts from its defaults
}

TEST_F(JsonSerializerTest, EmptyFormsReadBackAsDefaultsNotNone) {
    Slot s;  // profile and shared list are none
    // A null pointer does not survive the trip: profile is written as {"name":"","level":1} and
    // comes back as a real record. Only the optional keeps its unset state.
    auto back = ParseJson<Slot>(ToJson(s));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->profile);
    EXPECT_EQ(back->profile->name, "");
    EXPECT_EQ(back->profile->level, 1);
    ASSERT_TRUE(back->shared);
    EXPECT_TRUE(back->shared->empty());
    EXPECT_FALSE(back->rank.has_value());
}

TEST_F(JsonSerializerTest, TransientFieldIsNeitherWrittenNorRead) {
    Slot s;
    s.scratch = 42;
    EXPECT_EQ(ToJson(s).find("scratch"), std::string::npos);
    auto back = ParseJson<Slot>(R"({"scratch":99})");
    EXPECT_EQ(back->scratch, 3);
}

TEST_F(JsonSerializerTest, OverwriteInPlaceKeepsSharedRecordsAndAbsentValues) {
    Slot s;
    s.zeta = 77;
    s.profile = std::make_shared<Profile>(Profile{"Old", 2});
    auto holder = s.profile;  // another holder of the same record
    ASSERT_TRUE(FromJson(R"({"profile":{"name":"New"},"flags":["a"]})", s));
    EXPECT_EQ(s.zeta, 77);
    // Compares pointers: the existing record is filled in place, so other holders see the new
    // name. Its level stays 2 because the text doesn't mention it.
    EXPECT_EQ(s.profile, holder);
    EXPECT_EQ(holder->name, "New");
    EXPECT_EQ(holder->level, 2);
    EXPECT_EQ(s.flags, (std::vector<std::string>{"a"}));
}

TEST_F(JsonSerializerTest, TypeMismatchIsRefusedNamingTheFieldAndChangesNothing) {
    struct Case {
        const char* json;
        const char* field;
    };
    // 2.5 has a fraction and 4294967296 is 2 to the 32nd, past the range of int, so both are
    // refused rather than rounded or cut. The reported path counts list elements from zero, and a
    // fault in the outermost value is called (top).
    for (const Case& c :
         {Case{R"({"zeta":"five"})", "'zeta'"}, Case{R"({"zeta":2.5})", "'zeta'"},
          Case{R"({"zeta":4294967296})", "'zeta'"}, Case{R"({"tutorial":1})", "'tutorial'"},
          Case{R"({"title":5})", "'title'"}, Case{R"({"home":[1,2]})", "'home'"},
          Case{R"({"inventory":[{"id":"a"},{"count":"x"}]})", "'inventory[1].count'"},
          Case{R"({"profile":{"level":true}})", "'profile.level'"}, Case{R"([1,2])", "'(top)'"}}) {
        Slot s;
        s.zeta = 11;
        s.flags = {"keep"};
        std::string error;
        // Lists are read before the bad member where possible, to show nothing is applied.
        std::string text = c.json[0] == '{' ? std::string(R"({"flags":[],)") + (c.json + 1) : c.json;
        // The first case now reads {"flags":[],"zeta":"five"}. Applying values as they are read
        // would empty flags before zeta fails, which the last check would catch.
        EXPECT_FALSE(FromJson(text, s, &error)) << c.json;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(s.zeta, 11) << c.json;
        EXPECT_EQ(s.flags, (std::vector<std::string>{"keep"}))
            << "a refused overwrite left changes: " << c.json;
    }
}

TEST_F(JsonSerializerTest, WholeNumberInIntegerFieldAndBadTextAreHandled) {
    // A number written with a decimal point still fits an integer field when its fraction is zero,
    // unlike the 2.5 refused above.
    EXPECT_EQ(ParseJson<Slot>(R"({"zeta":3.0})")->zeta, 3);
    std::string error;
    EXPECT_FALSE(ParseJson<Slot>("{\"zeta\":", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseJson<Slot>(""));
    EXPECT_TRUE(Log::Contains("JSON refused"));
}

TEST_F(JsonSerializerTest, InvalidUtf8IsReplacedNotRefused) {
    auto s = ParseJson<Slot>("{\"title\":\"a\xFF\xC3(b\xED\xA0\x80\"}");
    ASSERT_TRUE(s);
    // Each offending byte becomes one U+FFFD. FF gives one, C3 gives one because the bracket after
    // it is no continuation byte and is kept, and ED A0 80, an encoded surrogate, gives three.
    EXPECT_EQ(s->title, "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    Slot bad;
    bad.title = "x\xFFy";
    EXPECT_EQ(ParseJson<Slot>(ToJson(bad))->title, "x\xEF\xBF\xBDy");
}

TEST_F(JsonSerializerTest, BaseFieldsComeFirst) {
    Derived d;
    EXPECT_EQ(ToJson(d), R"({"a":1,"b":2})");
    EXPECT_EQ(ParseJson<Derived>(R"({"a":5})")->a, 5);
}

TEST_F(JsonSerializerTest, HostileNestingIsRefusedNotOverflowed) {
    std::string deep;
    // Every round opens an object and a list, so 5000 rounds nest 10000 levels. The loop below
    // closes them all, which leaves depth as the only reason to refuse the text.
    for (int i = 0; i < 5000; ++i) deep += R"({"kids":[)";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    std::string error;
    EXPECT_FALSE(ParseJson<Node>(deep, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

}  // namespace
