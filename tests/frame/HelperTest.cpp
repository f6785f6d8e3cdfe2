// The general helper library: rounding and clamping rules, list moves, text splitting and case.
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/frame/helpers/Helper.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

class HelperTest : public testing_support::EngineFixture {};

TEST_F(HelperTest, RoundingAndClamping) {
    // Int lifts positive values below 1 up to 1, so 0.0001 gives 1. Other halves go to the even
    // neighbour, as 2.5 to 2 and 3.5 to 4, and values beyond the int range stop at its ends.
    struct IntCase {
        float v;
        int expected;
    } ints[] = {{0.5f, 1},  {0.0001f, 1}, {1.5f, 2},   {2.5f, 2},       {0.0f, 0},
                {-0.5f, 0}, {3.5f, 4},    {-1.5f, -2}, {3e9f, INT_MAX}, {-3e9f, INT_MIN}};
    for (const auto& c : ints) EXPECT_EQ(Helper::Int(c.v), c.expected) << c.v;
    EXPECT_EQ(Helper::Int(std::nanf("")), 0);
    EXPECT_TRUE(engine::Log::Contains("not a number"));
    // IntMulti rounds the product without that lift: 0.5 gives 0 here, where Int gives 1.
    EXPECT_EQ(Helper::IntMulti(0.5f, 1.0f), 0);
    EXPECT_EQ(Helper::IntMulti(1.5f, 3.0f), 4);  // 4.5 goes to the even 4
    EXPECT_FLOAT_EQ(Helper::round(2.5f), 2.0f);
    // Floor goes towards negative infinity; a plain cast to int would give 0.
    EXPECT_EQ(Helper::Floor(-0.5f), -1);

    // 3 - 5 would be -2, but the sum stops at 0.
    EXPECT_FLOAT_EQ(Helper::PlusValue(3.0f, PlusType::Addition, -5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Helper::PlusValue(3.0f, PlusType::Multiply, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(Helper::PlusValue(3.0f, PlusType::Replace, 7.0f), 7.0f);
    // A PlusType outside the enumeration acts like Replace and returns the new value.
    EXPECT_FLOAT_EQ(Helper::PlusValue(3.0f, static_cast<PlusType>(9), 7.0f), 7.0f);

    // A value past one end comes back at the other: 5 in 0..4 gives 0 and -1 gives 4. Both ends
    // belong to the range, and a range of one value gives that value.
    struct Loop {
        int v, min, max, expected;
    } loops[] = {{5, 0, 4, 0}, {-1, 0, 4, 4}, {3, 2, 2, 2}, {2, 0, 4, 2}, {4, 0, 4, 4}};
    for (const auto& c : loops) EXPECT_EQ(Helper::LoopClamp(c.v, c.min, c.max), c.expected) << c.v;
    EXPECT_FLOAT_EQ(Helper::Clamp(1.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(Helper::Clamp(5.0f, 1.0f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(Helper::Clamp(6.0f, 1.0f, 5.0f), 5.0f);

    // As the second argument, -1 is a wildcard that matches tag 99, while 0 is an ordinary tag.
    EXPECT_TRUE(Helper::TagMatched(99, -1));
    EXPECT_FALSE(Helper::TagMatched(99, 0));
    EXPECT_TRUE(Helper::TagMatched(3, 3));
    EXPECT_FALSE(Helper::TagMatched(2, 3));

    // With 0 as the second argument the result is true even for a negative chance.
    EXPECT_TRUE(Helper::RandMachine(-1.0f, 0));
    // Repeated because the result may rest on a random draw: a chance of 1 must succeed and a
    // negative one must fail on each of the 50 rounds.
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(Helper::RandMachine(1.0f, 5));
        EXPECT_FALSE(Helper::RandMachine(-0.1f, 1));
    }
}

TEST_F(HelperTest, ListAndArrayMoves) {
    Strings list;
    // AddRange leaves out what the list already holds, including items added earlier in the same
    // call; AddRangeQuick keeps duplicates.
    Helper::AddRange(list, Strings{"A", "B", "A"});
    EXPECT_EQ(list, (Strings{"A", "B"}));
    Strings quick;
    Helper::AddRangeQuick(quick, Strings{"A", "B", "A"});
    EXPECT_EQ(quick, (Strings{"A", "B", "A"}));
    EXPECT_EQ(Helper::AddRangeArray(Strings{"A"}, Strings{"A", "B"}), (Strings{"A", "A", "B"}));

    const Strings abcd{"A", "B", "C", "D"};
    // The index names an element of the array before the move. "B" lands just before the old index
    // 3, "D", though taking "B" out has shifted "D" to 2. With index 2 it already stands in front
    // of "C", so nothing changes.
    EXPECT_EQ(Helper::InsertAboveArray(abcd, std::string("B"), 3), (Strings{"A", "C", "B", "D"}));
    EXPECT_EQ(Helper::InsertAboveArray(abcd, std::string("B"), 2), abcd);
    EXPECT_EQ(Helper::InsertAboveArray(abcd, std::string("D"), 1), (Strings{"A", "D", "B", "C"}));
    EXPECT_EQ(Helper::InsertBelowArray(abcd, std::string("D"), 0), (Strings{"A", "D", "B", "C"}));
    // The below form lands just after the named element: index 2 is "C", so "A" ends up between
    // "C" and "D". An item that is not in the array leaves it unchanged.
    EXPECT_EQ(Helper::InsertBelowArray(abcd, std::string("A"), 2), (Strings{"B", "C", "A", "D"}));
    EXPECT_EQ(Helper::InsertBelowArray(abcd, std::string("Z"), 2), abcd);

    Strings s = abcd;
    // The last element has no next and the first no previous, so both calls leave the list as it
    // was.
    Helper::SwapWithNext(s, 3);
    Helper::SwapWithPrevious(s, 0);
    EXPECT_EQ(s, abcd);
    Helper::SwapWithNext(s, 1);
    EXPECT_EQ(s, (Strings{"A", "C", "B", "D"}));
    Helper::Swap(s, std::string("A"), std::string("D"));
    EXPECT_EQ(s, (Strings{"D", "C", "B", "A"}));

    EXPECT_EQ(Helper::Remove(abcd, std::string("Z")), abcd);
    // Only the first match is taken out; the later "A" stays.
    EXPECT_EQ(Helper::Remove(Strings{"A", "B", "A"}, std::string("A")), (Strings{"B", "A"}));
    EXPECT_EQ(Helper::RemoveAt(abcd, 0), (Strings{"B", "C", "D"}));
    EXPECT_EQ(Helper::RemoveAt(abcd, 4), abcd);  // outside: logged, unchanged
    // An index equal to the size is allowed and appends.
    EXPECT_EQ(Helper::Insert(Strings{"A"}, std::string("B"), 1), (Strings{"A", "B"}));
    EXPECT_EQ(Helper::Add(Strings{"A"}, std::string("B")), (Strings{"A", "B"}));
    EXPECT_EQ(Helper::IndexOf(abcd, std::string("C")), 2);
    EXPECT_EQ(Helper::IndexOf(abcd, std::string("Z")), -1);
    EXPECT_EQ(Helper::MakeArray(1, 2), (std::vector<int>{1, 2}));

    int a = 1;
    std::vector<int*> ptrs;
    // A null pointer is not added, and a pointer already in the list is not added twice.
    Helper::AddOnce(ptrs, static_cast<int*>(nullptr));
    Helper::AddOnce(ptrs, &a);
    Helper::AddOnce(ptrs, &a);
    EXPECT_EQ(ptrs, (std::vector<int*>{&a}));
    std::vector<int> zeros;
    Helper::AddOnce(zeros, 0);  // a zero number is a value, not an absent object
    EXPECT_EQ(zeros, (std::vector<int>{0}));

    Strings source = abcd;
    // Randomize empties the list it is given, so a caller must use the returned one. The result is
    // sorted before the comparison because its order is random.
    Strings shuffled = Helper::Randomize(source);
    EXPECT_TRUE(source.empty());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, abcd);

    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    // The type held in std::any must match exactly: a long is not accepted as an int, nor a
    // Derived as its Base. An empty std::any fails just as a missing key does.
    std::map<std::string, std::any> table{{"n", 3}, {"l", 3L}, {"d", Derived{}}, {"none", std::any{}}};
    EXPECT_TRUE(Helper::VerifyKey<int>(table, std::string("n")));
    EXPECT_FALSE(Helper::VerifyKey<int>(table, std::string("l")));
    EXPECT_FALSE(Helper::VerifyKey<Base>(table, std::string("d")));
    EXPECT_FALSE(Helper::VerifyKey<int>(table, std::string("none")));
    EXPECT_FALSE(Helper::VerifyKey<int>(table, std::string("missing")));
}

TEST_F(HelperTest, SplittingAndJoining) {
    // Empty pieces between, before and after separators are dropped.
    EXPECT_EQ(Helper::SplitBy("__a__b_", "_"), (Strings{"a", "b"}));
    EXPECT_EQ(Helper::SplitBy("a-b_c", "_", "-"), (Strings{"a", "b", "c"}));
    EXPECT_EQ(Helper::SplitBy("a::b", "::", ":", "-"), (Strings{"a", "b"}));
    EXPECT_EQ(Helper::SplitBySpace(" big  door "), (Strings{"big", "door"}));
    // Text made only of separators has no pieces and gives no value, whereas a text whose pieces
    // were all left out gives an empty string.
    EXPECT_FALSE(Helper::SplitAndStitchString("___", true).has_value());
    EXPECT_EQ(Helper::SplitAndStitchString("big_red_door", true), "big red door");
    EXPECT_EQ(Helper::SplitAndStitchString("big_red_door", false), "bigreddoor");
    // The listed indexes are pieces to leave out, taken one at a time from what remains. The first
    // 1 drops "b", the second then drops "c", and "a" and "d" are joined.
    EXPECT_EQ(Helper::SplitAndStitchString("a_b_c_d", {1, 1}, false), "ad");
    EXPECT_EQ(Helper::SplitAndStitchString("a_b", {0, 0}, true), "");
    EXPECT_EQ(Helper::SplitAndStitchString("a_b", {5}, true), "a b");  // no such piece: logged, skipped
    EXPECT_EQ(Helper::SplitAndStitch("a,b;c", Strings{",", ";"}, "+"), "a+b+c");
    EXPECT_FALSE(Helper::SplitAndStitch(",,", ",", "+").has_value());
}

TEST_F(HelperTest, CaseAndNames) {
    // A positive count capitalizes from the start, a negative one from the end, and 0 the whole
    // text.
    EXPECT_EQ(Helper::ToUpper("abc", 2), "ABc");
    EXPECT_EQ(Helper::ToUpper("abc", 0), "ABC");
    EXPECT_EQ(Helper::ToUpper("abc", -1), "abC");
    EXPECT_EQ(Helper::ToUpper("abc", 7), "ABC");  // longer than the text: clamped
    EXPECT_EQ(Helper::ToUpper("abc", -7), "ABC");
    EXPECT_EQ(Helper::ToUpper("", 1), "");
    EXPECT_EQ(Helper::ToUpper("\xC3\xA9t\xC3\xA9", 1), "\xC3\x89t\xC3\xA9");  // counts characters, not bytes
    EXPECT_EQ(Helper::ToUpperAll("old_town", "_", 1), "Old_Town");
    // Unlike in ToUpper, a count of 0 here still capitalizes just the first letter of each piece.
    // The empty piece between the two underscores is dropped, so one separator remains.
    EXPECT_EQ(Helper::ToUpperAll("old__town", "_", 0), "Old_Town");
    EXPECT_EQ(Helper::ToIDFormat("Old Town Gate"), "old_town_gate");
    EXPECT_EQ(Helper::FilterCloneInName("Orc(Clone)"), "Orc");
    EXPECT_EQ(Helper::FilterCloneInName("Orc(CLONE)"), "Orc");
    EXPECT_EQ(Helper::FilterCloneInName("Orc"), "Orc");
    // A name that consists only of the suffix is kept, since removing it would leave nothing.
    EXPECT_EQ(Helper::FilterCloneInName("(Clone)"), "(Clone)");
    // Two empty strings do not count as equal, so an unset name cannot match another unset name.
    EXPECT_FALSE(Helper::SafeEquals("", ""));
    EXPECT_TRUE(Helper::SafeEquals("a", "a"));
    EXPECT_FALSE(Helper::SafeEquals("a", "ab"));
    // Four characters pass here with digits and f in either case; a leading space, the letters a
    // and b, or a fifth character fail.
    EXPECT_TRUE(Helper::IsValidStyleCode("12fF"));
    EXPECT_FALSE(Helper::IsValidStyleCode(" 123"));
    EXPECT_FALSE(Helper::IsValidStyleCode("12ab"));
    EXPECT_FALSE(Helper::IsValidStyleCode("12345"));
}

TEST_F(HelperTest, TextForms) {
    EXPECT_EQ(Helper::StrFormatDecimal(3.14159f, 2), "3.14");
    // The second argument is a maximum number of decimals, and trailing zeros are dropped.
    EXPECT_EQ(Helper::StrFormatDecimal(2.0f, 2), "2");
    EXPECT_EQ(Helper::StrFormatDecimal(1.5f, 3), "1.5");
    EXPECT_EQ(Helper::StrFormatDecimal(0.1f, 5), "0.1");  // the shortest form, not 0.10000000149
    EXPECT_EQ(Helper::BuildStr("x", 1.5f), "x1.5");
    // Booleans are written with a capital letter, and a null text adds nothing.
    EXPECT_EQ(Helper::BuildStr("x", true), "xTrue");
    EXPECT_EQ(Helper::BuildStr("x", static_cast<const char*>(nullptr)), "x");
    std::string builder = "a";
    EXPECT_EQ(Helper::Append(builder, "b", "#FF0000"), "a<color=#FF0000>b</color>");
    EXPECT_EQ(Helper::YMDMS(), "202611512000");

    // Shifted code units may land among the surrogates; they still come back.
    std::string message = std::string("Hi \xC3\xA9 ") + "\xED\x9F\xBF" + "\xF0\x9F\x98\x80";
    // The message holds U+D7FF, the last code point below the surrogates, and U+1F600, which is
    // itself a surrogate pair in UTF-16, so the shift is tried at the edge of that range and
    // inside it.
    std::string scrambled;
    Helper::AppendEncodeString(scrambled, message);
    EXPECT_NE(scrambled, message);
    EXPECT_EQ(Helper::EncodeToPlainString(scrambled), message);

    Helper::Log("a", 2.5f, true);
    EXPECT_TRUE(engine::Log::Contains("a, 2.5, True"));
}

TEST_F(HelperTest, PreferenceFlags) {
    // Nothing is stored under the key yet, so the third argument is returned and also written.
    EXPECT_TRUE(Helper::GetPP(false, "flag", true));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("flag", -1), 1);  // the initial value was stored
    EXPECT_FALSE(Helper::SetPP(true, "flag", false));
    // The stored false wins over the initial true, so a flag stored as false is not mistaken for a
    // missing one.
    EXPECT_FALSE(Helper::GetPP(false, "flag", true));
    // A stored 2 reads as false, so a nonzero number is not enough to switch a flag on.
    engine::PlayerPrefs::SetInt("flag", 2);
    EXPECT_FALSE(Helper::GetPP(false, "flag", true));
}

}  // namespace
