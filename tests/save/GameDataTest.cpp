// The world and route catalogue: level, stage and world lookups and the stage of a selection.
#include <gtest/gtest.h>

#include "game/playerdata/GameData.h"
#include "playerdata/CatalogueFixtures.h"
#include "support/EngineFixture.h"

using catalogue_fixtures::Logged;
using catalogue_fixtures::Read;

namespace {

using GameDataTest = testing_support::EngineFixture;

// Five levels; the world "Old Port" runs level 0 and then level 4 as its second route.
const char* kRoutes = R"({
  "worlds": [
    {"name": "Old Port", "worldID": "old_port_id", "assignedLevels": [{"name": "Dock Road"}, {"name": "Sea Wall"}]},
    {"name": "High Keep", "worldID": "keep", "_locationID": "keep_hall",
     "assignedLevels": [{"name": "Tower Steps"}]}],
  "levels": [
    {"specialID": "L-1", "name": "Dock Road", "stages": [
       {"specialID": "", "name": "1-1"}, {"specialID": "1-3", "name": "1-2", "npcToSave": "Captain"},
       {"specialID": "S-3", "name": "1-3"}],
     "compiledStages": [{"stage": {"name": "Dock Road FINAL"}}, {"stage": {"name": "Dock Road HARD"}}]},
    {"specialID": "L-2", "name": "Tower Steps", "stages": [{"name": "2-1", "npcToLock": "Guard"}]},
    {"specialID": "L-Q", "name": "Delivery Quest", "type": 1, "stages": [{"name": "Parcel A"}, {"specialID": "DQ-2", "name": "Parcel B"}]},
    {"name": "Empty Road"},
    {"specialID": "L-5", "name": "Sea Wall", "stages": [{"name": "5-1"}, {"name": "5-2"}]}],
  "deliveryQuestSets": [{"specialID": "DQS-1", "world": "old_port_id"}]
})";

TEST_F(GameDataTest, StagesAreFoundByNameOrNonEmptyId) {
    auto data = Read<GameData>(kRoutes);
    auto road = data.GetLevel("Dock Road");
    // Dock Road's stages carry the ids "", "1-3" and "S-3" under the names "1-1", "1-2" and "1-3",
    // so one search has to try both fields of a stage before it moves on to the next.
    ASSERT_NE(road, nullptr);
    // "1-3" is the second stage's id and the third stage's name: the second stage comes first.
    EXPECT_EQ(road->GetStageIndex("1-3"), 1);
    // The first stage does have an empty id, so a plain comparison of ids would answer 0 here.
    EXPECT_EQ(road->GetStageIndex(""), -1);  // an empty id never matches
    EXPECT_EQ(road->GetStageIndex("S-3"), 2);
    // The index starts at 0, a valid position, so the -1 below shows that a failed lookup writes
    // the out parameter too.
    int index = 0;
    EXPECT_EQ(road->GetStage("nope", index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(GameDataTest, LevelAndWorldLookups) {
    auto data = Read<GameData>(kRoutes);
    EXPECT_EQ(data.GetLevelIndex(""), -1);
    EXPECT_EQ(data.GetLevelIndex("Sea Wall"), 4);
    int index = 0;
    EXPECT_EQ(data.GetLevel("Sea Wall", index)->specialID, "L-5");
    EXPECT_EQ(index, 4);
    EXPECT_EQ(data.GetLevelByID("L-2")->name, "Tower Steps");
    // "Empty Road" has no specialID, so an empty argument must be refused before the search or it
    // could match that level.
    EXPECT_EQ(data.GetLevelByID(""), nullptr);
    EXPECT_TRUE(Logged("ID is null."));
    EXPECT_EQ(data.GetDeliveryLevel()->name, "Delivery Quest");
    EXPECT_EQ(data.GetLevel(9), nullptr);

    EXPECT_EQ(data.GetWorldByIndex(-1), nullptr);
    EXPECT_EQ(data.GetWorldByIndex(2), nullptr);
    EXPECT_EQ(data.GetWorldByIndex(1)->name, "High Keep");
    // The argument is a level name and the result is the world that has it among its routes: "Sea
    // Wall" is the second route of world 0, while "Empty Road" is assigned to no world.
    EXPECT_EQ(data.GetWorldIndex("Sea Wall"), 0);
    EXPECT_EQ(data.GetWorldIndex("Empty Road"), -1);
    EXPECT_EQ(data.GetWorldIndexByName("High Keep"), 1);
    EXPECT_EQ(data.GetWorldByID("keep")->name, "High Keep");
    // The id lookup reads worldID, never the location id.
    EXPECT_EQ(data.GetWorldIndexByLocationID("keep_hall"), -1);
    EXPECT_EQ(data.GetWorldIndexByLocationID("keep"), 1);
    EXPECT_TRUE(data.HasDeliveryQuestSet("old_port_id"));
    EXPECT_EQ(data.GetDeliveryQuestSet("keep"), nullptr);
}

TEST_F(GameDataTest, LocationIdFallsBackToTheNameInIdFormAndIsKept) {
    auto data = Read<GameData>(kRoutes);
    auto& port = *data.worlds[0];
    // "Old Port" has no _locationID, so its name is put in lower case with an underscore for the
    // space. Its worldID, "old_port_id", differs from that result and plays no part in it.
    EXPECT_EQ(port.locationID(), "old_port");
    // Working the id out again after this change would no longer give "old_port".
    port.name = "Renamed";
    EXPECT_EQ(port.locationID(), "old_port");  // worked out once
    EXPECT_EQ(data.worlds[1]->locationID(), "keep_hall");
}

TEST_F(GameDataTest, TheSelectionIndexesWorldRoutesOrCatalogueLevels) {
    auto data = Read<GameData>(kRoutes);
    const auto& port = *data.worlds[0];
    // A normal selection of route 1 reads the world's second route, the catalogue's fifth level.
    EXPECT_EQ(data.GetStage(SelectedLevel(1, 1, false, false), port)->name, "5-2");
    // With the last flag set, the first number counts catalogue levels instead of the world's
    // routes: level 2 is "Delivery Quest", which is no route of Old Port.
    EXPECT_EQ(data.GetStage(SelectedLevel(2, 0, false, true), port)->name, "Parcel A");
    // The third argument switches from the stages to compiledStages, so stage number 1 means the
    // second compiled entry.
    EXPECT_EQ(data.GetStage(SelectedLevel(0, 1, true, false), port)->name, "Dock Road HARD");
    EXPECT_EQ(data.GetCompiledStage(SelectedLevel(0, 0, true, false))->stage->name, "Dock Road FINAL");
    // Neither "Tower Steps" nor "Sea Wall" has compiled stages, so level number 1 gives none.
    EXPECT_EQ(data.GetCompiledStage(SelectedLevel(1, 0, true, false)), nullptr);
    EXPECT_EQ(data.GetStage(SelectedLevel(3, 0, false, true), port), nullptr);  // a level without stages

    // Indexes outside their lists give none with a log line instead of reading past the end.
    EXPECT_EQ(data.GetStage(SelectedLevel(5, 0, false, false), port), nullptr);
    EXPECT_EQ(data.GetStage(SelectedLevel(0, 7, false, false), port), nullptr);
    // Dock Road has two compiled stages, so index 2 is the first one past the end.
    EXPECT_EQ(data.GetStage(SelectedLevel(0, 2, true, false), port), nullptr);
    EXPECT_TRUE(Logged("outside"));

    EXPECT_EQ(data.GetStage("Dock Road/1-2")->specialID, "1-3");
    // Empty pieces between slashes are dropped, which leaves "Sea Wall" and "5-1". A path needs
    // both a level and a stage, so the bare level name further down gives none.
    EXPECT_EQ(data.GetStage("/Sea Wall//5-1/")->name, "5-1");
    EXPECT_EQ(data.GetStage("Sea Wall/5-9"), nullptr);
    EXPECT_EQ(data.GetStage("Sea Wall"), nullptr);
    EXPECT_EQ(data.GetStage("No Road/5-1"), nullptr);

    // The world still lists its routes, but an empty catalogue has no level to resolve them to.
    GameData none;
    EXPECT_EQ(none.GetStage(SelectedLevel(0, 0, false, false), port), nullptr);
}

TEST_F(GameDataTest, NpcUnlocksFollowTheWorldsRoutes) {
    auto data = Read<GameData>(kRoutes);
    // Captain is an npcToSave and Guard an npcToLock; both fields count. Guard stands in "Tower
    // Steps", which is a route of High Keep and not of Old Port, so the same name gives different
    // answers for the two worlds.
    EXPECT_TRUE(data.NPCIsUnlockable(*data.worlds[0], "Captain"));
    EXPECT_FALSE(data.NPCIsUnlockable(*data.worlds[0], "Guard"));
    EXPECT_TRUE(data.NPCIsUnlockable(*data.worlds[1], "Guard"));
}

TEST_F(GameDataTest, EditingHelpers) {
    auto data = Read<GameData>(kRoutes);
    // This call can change the catalogue: a delivery stage without an id receives one that is
    // stored in the stage. The two returned lists run in parallel, one entry for each stage.
    auto [ids, names] = data.deliveryQuestList();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].rfind("S-", 0), 0u);  // the stage without an id got one, and keeps it
    EXPECT_EQ(data.GetDeliveryLevel()->stages[0]->specialID, ids[0]);
    EXPECT_EQ(ids[1], "DQ-2");
    EXPECT_EQ(names, (std::vector<std::string>{"Parcel A", "Parcel B"}));

    auto& stage = *data.levels[0]->stages[0];
    stage.AddAsset("Slime", "Prefabs/Slime", 2);
    stage.AddAsset("Slime", "Prefabs/Slime", 3);
    // The name matches the entry above but the path does not, so this asset gets an entry of its
    // own. The first two calls agree in both and merge into one quantity, 2 + 3 = 5.
    stage.AddAsset("Slime", "Prefabs/BigSlime", 1);
    ASSERT_EQ(stage.gameAssets.size(), 2u);
    EXPECT_EQ(stage.gameAssets[0].quantity, 5);
}

}  // namespace
