// The start-up refusals of content that would break play: the shipped content holds none, and a
// copy of it with one fault planted is refused with a line naming the file and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TempContentFixture.h"
#include "game/frame/ShippedContentCheck.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "support/BuildPaths.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Runs the check on a private copy of the content, so a test may damage any file without touching
// the source folder. The order in each test is Read, change, Write and then Faults, because Faults
// is where the catalogues are loaded.
class ShippedContentCheck : public TempContentFixture {
  public:
    // SetUp, Read and Write are public because the plant lambdas in the parameter table call Read
    // and Write from outside the class.
    void SetUp() override {
        TempContentFixture::SetUp();
        // The base SetUp has to come first: it creates the folder that content_ names.
        fs::copy(testing_support::SourceContentDir(), content_,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Paths are relative to sc_resources. A missing file leaves the text empty, and parsing an
    // empty text throws, so a mistyped path fails the test instead of planting nothing.
    Json Read(const std::string& rel) {
        std::ifstream in(fs::path(content_) / "sc_resources" / rel, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the caller goes on to Faults.
    void Write(const std::string& rel, const Json& doc) {
        std::ofstream(fs::path(content_) / "sc_resources" / rel, std::ios::binary | std::ios::trunc)
            << doc.dump(1);
    }

  protected:
    std::vector<std::string> Faults() {
        auto game = GameData::Load();
        auto items = ItemData::Load();
        // This line names no file, so it also fails the planted cases: a plant that makes a
        // catalogue unreadable cannot pass as a refusal.
        if (!game || !items) return {"the catalogue does not read"};
        return CheckShippedContentFaults(*game, *items);
    }
};

TEST_F(ShippedContentCheck, TheShippedContentHasNoFault) {
    const std::vector<std::string> faults = Faults();
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Returns a reference into the document, so a change made through it lands in what is written
// back. The first entry of that name wins. On a miss the failure is recorded and the list itself
// comes back; a caller that then indexes this array by a key gets a json exception, which ends the
// test.
Json& Named(Json& list, const std::string& name) {
    for (Json& e : list)
        if (e.value("name", "") == name) return e;
    ADD_FAILURE() << "no entry named " << name;
    return list;
}

struct FaultCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // The path that each reported line must start with. It need not be the file the plant edits.
    const char* file;
    const char* says;
    std::function<void(ShippedContentCheck&)> plant;
};

// The parameter interface is added by itself because the fixture already derives from the gtest
// Test class; TestWithParam would bring in a second copy of that base.
class PlantedFault : public ShippedContentCheck, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PlantedFault, IsRefusedWithALineNamingItsFile) {
    GetParam().plant(*this);
    const std::vector<std::string> faults = Faults();
    ASSERT_FALSE(faults.empty()) << "nothing refused";
    // Each line has to match, not just one, so a plant must cause no second kind of fault on the
    // side.
    for (const std::string& f : faults) {
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test: 0 for a match, npos otherwise.
        EXPECT_EQ(f.rfind(GetParam().file, 0), 0u) << f;
        EXPECT_NE(f.find(GetParam().says), std::string::npos) << f;
    }
}

constexpr const char* kGame = "Data/GameDataJSON.json";

INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFault,
    ::testing::Values(
        FaultCase{"SkillShotWithNoPooledTemplate", "Prefabs/Enemies/Ember Drake.template",
                  "'powder_bombs' shoots projectile type 19",
                  [](ShippedContentCheck& t) {
                      Json doc = t.Read(kGame);
                      // Goes from the level to its stage by name. Both steps are references, so
                      // assigning to the stage changes doc.
                      Json& stage = Named(Named(doc["levels"], "Ruvavoz Iziruv")["stages"], "10-4");
                      // The list is rebuilt without the one asset. The edit is in the game data,
                      // yet the refusal names the enemy's template, which is where the projectile
                      // is asked for.
                      Json kept = Json::array();
                      for (const Json& a : stage["gameAssets"])
                          if (a.value("name", "") != "PowderBomb") kept.push_back(a);
                      stage["gameAssets"] = kept;
                      t.Write(kGame, doc);
                  }},
        FaultCase{"RouteInNoWorld", kGame, "the route 'Lantern Ring' is in no world",
                  [](ShippedContentCheck& t) {
                      Json doc = t.Read(kGame);
                      Json& world = Named(doc["worlds"], "Duskvale");
                      // Only the world's assignment is dropped. The route itself stays in the
                      // catalogue, which is what leaves it in no world.
                      Json kept = Json::array();
                      for (const Json& a : world["assignedLevels"])
                          if (a.value("name", "") != "Lantern Ring") kept.push_back(a);
                      world["assignedLevels"] = kept;
                      t.Write(kGame, doc);
                  }},
        FaultCase{"RouteLineSpeakerNotOnTheRoute", "Dialogue/DialogueDB.json",
                  "'FLORET_PRE_BOSS' of stage 1-4 is spoken by 'guard_pell', who is not on its route",
                  [](ShippedContentCheck& t) {
                      Json doc = t.Read("Dialogue/DialogueDB.json");
                      // rowNames and rows run in parallel: the index of the name is the index of
                      // its row. Cell 4 holds the speaker, and the refusal quotes the part after
                      // the '>'.
                      for (std::size_t i = 0; i < doc["rowNames"].size(); ++i)
                          if (doc["rowNames"][i] == "FLORET_PRE_BOSS")
                              doc["rows"][i][4] = "[TALK]:[Pell>guard_pell]";
                      t.Write("Dialogue/DialogueDB.json", doc);
                  }},
        FaultCase{
            "AnimatorWithoutThePlayedState", "Prefabs/UI/Popups/Result Panel.template",
            "'Panel/StageCompleted/Banner' has no state 'flag_scale_animation', which UIResult_LevelUp plays",
            [](ShippedContentCheck& t) {
                const std::string rel = "Prefabs/UI/Popups/Result Panel.template";
                Json doc = t.Read(rel);
                // Three lookups go down the tree, Panel, StageCompleted, Banner, which is the path
                // the refusal prints.
                Json& banner =
                    Named(Named(Named(doc["children"], "Panel")["children"], "StageCompleted")["children"],
                          "Banner");
                // The Animator stays on the object and only its fields are emptied, so the case is
                // a missing state and not a missing component.
                for (Json& c : banner["components"])
                    if (c.value("type", "") == "Animator") c["fields"] = Json::object();
                t.Write(rel, doc);
            }},
        FaultCase{"CraftPriceBelowZero", "Data/ItemDataJSON.json", "asks a quantity of -100",
                  [](ShippedContentCheck& t) {
                      Json doc = t.Read("Data/ItemDataJSON.json");
                      // The amount reappears in the expected text, so the two must be changed
                      // together.
                      doc["itemCrafts"][0]["craftReqs"][0]["quantity"] = -100;
                      t.Write("Data/ItemDataJSON.json", doc);
                  }},
        FaultCase{"CheckpointCostOfZero", "Prefabs/UI/UI_CHECKPOINT.template",
                  "the checkpoint cost buffUpCost",
                  [](ShippedContentCheck& t) {
                      const std::string rel = "Prefabs/UI/UI_CHECKPOINT.template";
                      Json doc = t.Read(rel);
                      // Zero is the edge value: the cost is refused although it is not negative.
                      for (Json& c : doc["components"])
                          if (c.value("type", "") == "UICheckpointUpgrade") c["fields"]["buffUpCost"] = 0;
                      t.Write(rel, doc);
                  }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
