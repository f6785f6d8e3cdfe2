// The save slot as a record: its file format (member order, names, empty forms, defaults for
// missing members) and the bookkeeping operations the other subsystems share.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/SaveSlotPurchaseInfo.h"
#include "game/playerdata/ScHelperSave.h"
#include "playerdata/SaveFixtures.h"
#include "support/EngineFixture.h"

namespace {

// The binding member order of the file.
const std::vector<std::string> kOrder = {"playerProfile",
                                         "prevVersion",
                                         "version",
                                         "playerID",
                                         "level",
                                         "exp",
                                         "coin",
                                         "gem",
                                         "statPoint",
                                         "STR",
                                         "AGI",
                                         "INT",
                                         "VIT",
                                         "HP",
                                         "potionLevel",
                                         "rank",
                                         "rankExp",
                                         "offlineBonus",
                                         "purchasedGem",
                                         "firstPurchasedId",
                                         "firstPurchasedAmount",
                                         "firstPurchaseClaimed",
                                         "divisionPlayerID",
                                         "divisionID",
                                         "divisionReward",
                                         "divisionInvalid",
                                         "divisionLeaderboardLastTime",
                                         "divisionLeaderboardLastTimeUnix",
                                         "skillChargeIndex",
                                         "skillBlockIndex",
                                         "_currentWorldIndex",
                                         "nextWorldIndex",
                                         "transferToBattle",
                                         "prevWorldIndex",
                                         "highestWorldIndex",
                                         "purchaseHistory",
                                         "ringHistory",
                                         "gemUseHistory",
                                         "refreshListCount",
                                         "refreshListTime",
                                         "refreshListTimeUnix",
                                         "maxItemTier",
                                         "lastSavedDevice",
                                         "inventory",
                                         "equipmentIDs",
                                         "itemTypes",
                                         "spokenDialogues",
                                         "levelSaves",
                                         "unlockedNPCs",
                                         "talkedNPCs",
                                         "unlockedItems",
                                         "unlockedDateables",
                                         "buildingSaves",
                                         "itemSaves",
                                         "questSaves",
                                         "potionSaves",
                                         "gameVarSaves",
                                         "realTimeSave",
                                         "questPoolRefreshTime",
                                         "questPoolQuests",
                                         "collectedItems",
                                         "curDelivery",
                                         "npcSaves",
                                         "shopSaves",
                                         "deliveryQuestSaves",
                                         "worldQuestSaves",
                                         "achievementListData",
                                         "bundleSettings",
                                         "memorySettings",
                                         "materialSettings",
                                         "resetBundle",
                                         "deadFlowSettings",
                                         "tut_automatic_battle",
                                         "tut_skill_potion",
                                         "tut_result",
                                         "tut_skill_shieldUp",
                                         "tut_upgrade",
                                         "tut_skill_charge",
                                         "tut_equipItem_shield",
                                         "tut_infuse_ranking_token",
                                         "tut_closed_beta",
                                         "tut_closed_beta_end",
                                         "tut_dating_receive",
                                         "tut_dating_gift",
                                         "tut_dating_gift_given",
                                         "tut_notification_permission",
                                         "new_skill",
                                         "new_shield_skill",
                                         "new_postbox",
                                         "new_bundle",
                                         "new_bundle_showed",
                                         "checkRefreshedBundle",
                                         "totalDerezizeva",
                                         "totalItemCollected",
                                         "totalEnemyDefeated",
                                         "totalQuestCompleted",
                                         "totalGearsUpgraded",
                                         "totalHerbsInfused",
                                         "highestRelationship",
                                         "highestDamage",
                                         "highestCritical",
                                         "accumulatedGameTime",
                                         "startGameTime",
                                         "startGameTimeUnix",
                                         "totalCoin",
                                         "totalGem",
                                         "totalDeath",
                                         "totalStatReset",
                                         "recoveryRateLevel",
                                         "adsTimer",
                                         "adsThreshold",
                                         "adsWatchCount",
                                         "prevDeathFlowTarget",
                                         "takenBackSpoken",
                                         "notificationAll",
                                         "notificationNoticeBoardID",
                                         "notificationDeliveryID",
                                         "notificationGameIdleID",
                                         "saveSlotRevision",
                                         "lastSyncTime",
                                         "rateUs",
                                         "socialMedia",
                                         "prevPlayerID",
                                         "divisionRankSeason"};

}  // namespace

// These six empty fixtures add nothing to EngineFixture. They give each group of tests its own
// suite name, so one group can be run alone with a filter such as SaveSlotWorld.*.
class SaveSlotCounters : public testing_support::EngineFixture {};
class SaveSlotFormat : public testing_support::EngineFixture {};
class SaveSlotRecords : public testing_support::EngineFixture {};
class SaveSlotStages : public testing_support::EngineFixture {};
class SaveSlotWorld : public testing_support::EngineFixture {};
class SaveSubRecords : public testing_support::EngineFixture {};

// The order check works only because the JSON value keeps members in the order they were written;
// an object that sorted its keys could not match kOrder, which is not alphabetical. A member added
// to the record must also be added to kOrder at the same position, or this test fails.
TEST_F(SaveSlotFormat, FreshSlotWritesEveryMemberInBindingOrder) {
    SaveSlot s;
    std::string text = engine::ToJson(s);
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // profile of a fresh slot is written as an object with an empty name, not as null.
    EXPECT_EQ(text.rfind("{\"playerProfile\":{\"name\":\"\"},", 0), 0u) << text.substr(0, 60);
    // 43 is the exact length of the expected tail, so a change to the last two members or their
    // defaults must change the number as well.
    EXPECT_EQ(text.substr(text.size() - 43), ",\"prevPlayerID\":\"\",\"divisionRankSeason\":-1}");
    auto j = engine::ToJsonValue(s);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Comparing the whole list catches a missing, extra or renamed member as well as a moved one.
    EXPECT_EQ(keys, kOrder);
    // Defaults that the file carries.
    EXPECT_EQ(j["HP"], -1);
    EXPECT_EQ(j["lastSavedDevice"], "said device");
    // A nested record with nothing in it is still written out in full with its own defaults.
    EXPECT_EQ(j["curDelivery"].dump(), R"({"name":"","completed":false})");
    // A fresh slot carries five timers, while a shorter list read from a file is padded to six, as
    // the padding test below expects.
    EXPECT_EQ(j["adsTimer"].dump(), R"(["","","","",""])");
    EXPECT_EQ(j["purchaseHistory"].size(), 8u);
    EXPECT_EQ(j["gemUseHistory"].size(), 14u);
    EXPECT_EQ(j["accumulatedGameTime"], -1);
    EXPECT_EQ(j["tut_closed_beta"], true);
    EXPECT_EQ(j["new_shield_skill"], true);
}

TEST_F(SaveSlotFormat, ReadingKeepsDefaultsForMissingMembersAndSkipsUnknownOnes) {
    // One text covers three cases: a member that is present, a member the record does not know,
    // and a known member that is null. Everything else is missing and must keep the value a new
    // slot starts with.
    auto s = ScHelper::FromJson<SaveSlot>(R"({"level":7,"someFutureField":[1,2],"playerProfile":null})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 7);
    EXPECT_EQ(s->highestWorldIndex, -1);
    ASSERT_TRUE(s->playerProfile);  // a none profile reads back as an empty name
    EXPECT_EQ(s->playerProfile->name, "");
    ASSERT_TRUE(s->curDelivery);
    // refreshListCountMax is not among the members in kOrder, so the file never supplies it and
    // the value comes from the record's own default.
    EXPECT_EQ(s->refreshListCountMax, 30);

    // A member of the wrong type makes the text unreadable.
    EXPECT_FALSE(ScHelper::FromJson<SaveSlot>(R"({"level":"seven"})"));
    // levelSaves is a list, so a single object in its place is refused too. One bad member rejects
    // the whole text; the caller gets no half-filled slot.
    EXPECT_FALSE(ScHelper::FromJson<SaveSlot>(R"({"levelSaves":{"name":"x"}})"));
}

// Code that indexes these lists relies on their length, so reading repairs it: extra entries are
// dropped from the end and missing ones are filled in. The list lengths and the filler differ from
// member to member.
TEST_F(SaveSlotFormat, FixedLengthArraysFromAFileArePaddedOrCut) {
    auto s = ScHelper::FromJson<SaveSlot>(
        R"({"purchaseHistory":[1,2,3,4,5,6,7,8,9,10],"ringHistory":[1],"gemUseHistory":[],"adsTimer":["a"],
            "adsThreshold":[1,2,3,4,5,6,7],"potionSaves":[{"potionID":"P","levels":[4],"experiences":[1,2,3,4,5]}]})");
    ASSERT_TRUE(s);
    // Ten entries are cut to the eight a fresh slot has, keeping the first eight in order.
    EXPECT_EQ(s->purchaseHistory, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s->ringHistory, (std::vector<std::int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(s->gemUseHistory.size(), 14u);
    EXPECT_EQ(s->adsTimer.size(), 6u);
    EXPECT_EQ(s->adsThreshold.size(), 7u);  // at least six, more are kept
    ASSERT_EQ(s->potionSaves.size(), 1u);
    // Potion levels are filled up with 1, the level a new potion starts at, whereas the histories
    // above are filled with 0. Levels and experiences both end with three entries, one for each
    // track.
    EXPECT_EQ(s->potionSaves[0]->levels, (std::vector<int>{4, 1, 1}));
    EXPECT_EQ(s->potionSaves[0]->experiences.size(), 3u);
    // The joined text is built from the repaired list, so the ninth and tenth entries do not show
    // up here either.
    EXPECT_EQ(s->GetPurchaseHistory(), "1,2,3,4,5,6,7,8");
}

TEST_F(SaveSlotWorld, IndexWritesRaiseButNeverLowerTheHighMarks) {
    SaveSlot s;
    // The first call makes the pending world 0 the current one and so lifts the highest index from
    // -1 to 0. The second call below has nothing left to move to and reports false.
    EXPECT_TRUE(s.UpdateWorldIndex());  // nextWorldIndex starts at 0
    EXPECT_EQ(s.CurrentWorldIndex(), 0);
    EXPECT_EQ(s.highestWorldIndex, 0);
    EXPECT_FALSE(s.UpdateWorldIndex());

    s.setCurrentWorldIndex(3);
    // Going back from 3 to 1 changes the current index and remembers 3 as the previous one, but
    // the highest index stays at 3, because it records progress and not position.
    s.setCurrentWorldIndex(1);
    EXPECT_EQ(s.CurrentWorldIndex(), 1);
    EXPECT_EQ(s.prevWorldIndex, 3);
    EXPECT_EQ(s.highestWorldIndex, 3);

    s.setMaxItemTier(4);
    // The lower tier is ignored without an error, so callers can pass the tier of any item without
    // comparing first.
    s.setMaxItemTier(2);
    EXPECT_EQ(s.MaxItemTier(), 4);
}

TEST_F(SaveSlotWorld, IndexesFromAFileAreKeptInsideTheCatalogue) {
    SaveSlot s;
    // The bad indexes go in through the JSON value, the way a file would bring them, instead of
    // through the setter, which would also move the previous and highest indexes.
    auto j = engine::ToJsonValue(s);
    j["_currentWorldIndex"] = 9;
    j["nextWorldIndex"] = 5;
    j["highestWorldIndex"] = 2;  // every world of two reached: valid
    ASSERT_TRUE(engine::FromJsonValue(j, s));
    // The argument is the number of worlds, not the last index. With two worlds the current index
    // 9 is pulled back to 1, the last valid one, while the pending index 5 is dropped to -1
    // instead of being pulled to a world nobody chose. The highest index may equal the count, so 2
    // stays.
    s.ClampWorldIndexes(2);
    EXPECT_EQ(s.CurrentWorldIndex(), 1);
    EXPECT_EQ(s.nextWorldIndex, -1);
    EXPECT_EQ(s.highestWorldIndex, 2);
}

TEST_F(SaveSlotCounters, RefreshCounterCapsAndResetsOnANewDayOfTheMonth) {
    SaveSlot s;
    // 30 is the default of refreshListCountMax. The counter holds refreshes already used, so at
    // the cap another use leaves it at 30 and none are left.
    s.refreshListCount = 30;
    s.UseRefreshCount();
    EXPECT_EQ(s.refreshListCount, 30);
    EXPECT_FALSE(s.HasRefreshCount());

    // The stamps are measured back from the fixture's fixed date, where 86400000 ms is one day and
    // 3600000 ms one hour. The last case needs the fixed date to lie more than an hour into its
    // day; moving it close to midnight would turn that stamp into yesterday.
    struct Case {
        std::int64_t stampMs;
        bool resets;
    } cases[] = {
        {testing_support::kFixedDateMs - 86400000LL, true},          // yesterday
        {testing_support::kFixedDateMs - 31LL * 86400000LL, false},  // 15 December: same day of the month
        {testing_support::kFixedDateMs - 3600000LL, false},          // earlier today
    };
    for (const auto& c : cases) {
        // Both fields are set again on each pass, because the check may change them and one case
        // must not leak into the next.
        s.refreshListCount = 5;
        s.refreshListTimeUnix = std::to_string(c.stampMs);
        s.CheckRefreshCount();
        EXPECT_EQ(s.refreshListCount, c.resets ? 0 : 5) << c.stampMs;
    }
    // A file without a stamp is stamped without a reset.
    s.refreshListTimeUnix.clear();
    // The count is still the 5 left by the last pass, which did not reset. With no stamp there is
    // no day to compare, so the check only stores the current time for the next call to compare
    // with.
    s.CheckRefreshCount();
    EXPECT_EQ(s.refreshListCount, 5);
    EXPECT_EQ(s.refreshListTimeUnix, std::to_string(testing_support::kFixedDateMs));
}

TEST_F(SaveSlotCounters, LevelExperienceAndPriority) {
    // The expected totals follow a running sum of cubes from level 2 up: level 2 needs 8, level 3
    // needs 8 + 27 = 35 and level 4 needs 35 + 64 = 99. Level 1 and anything below it need 0.
    struct Case {
        std::int32_t level, exp;
    } cases[] = {{-4, 0}, {1, 0}, {2, 8}, {3, 35}, {4, 99}};
    for (const auto& c : cases) EXPECT_EQ(SaveSlot::GetLevelExp(c.level), c.exp) << c.level;
    // A damaged level neither hangs nor overflows.
    (void)SaveSlot::GetLevelExp(std::numeric_limits<std::int32_t>::max());

    SaveSlot a, b;
    a.saveSlotRevision = 2;
    b.saveSlotRevision = 1;
    b.totalCoin = std::numeric_limits<std::int32_t>::max();
    b.totalGem = std::numeric_limits<std::int32_t>::max();
    b.level = 300;
    // The revision must outweigh all progress taken together. At 10000 points a gem, b's gems
    // alone come to about 21 trillion, which also means the sum has to be done in 64 bits. Still a
    // wins, because its revision is higher by one.
    EXPECT_GT(a.GetSaveSlotPriority(), b.GetSaveSlotPriority());

    SaveSlot c;
    c.level = 3;
    c.exp = 5;
    c.totalCoin = 100;
    c.totalGem = 2;
    c.collectedItems.push_back(std::make_shared<ItemData::SimpleItem>("ITEM-1", 1));
    c.totalQuestCompleted = 1;
    // The terms are 100 for the coins, 2 gems at 10000 each, 35 for reaching level 3, the 5
    // experience on top, and one point each for the collected item and the completed quest. The
    // untouched revision adds nothing.
    EXPECT_EQ(c.GetSaveSlotPriority(), 100 + 20000 + 1 + 35 + 5 + 1);

    c.saveSlotRevision = std::numeric_limits<std::int64_t>::max();
    // The score stops at the largest 64-bit value. Signed overflow is undefined in C++, and a
    // wrapped score would rank the newest slot last.
    EXPECT_EQ(c.GetSaveSlotPriority(), std::numeric_limits<std::int64_t>::max());
    // At the other end the weighted revision is held at the smallest value before the progress is
    // added, so the result is that minimum plus 20142.
    c.saveSlotRevision = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(c.GetSaveSlotPriority(),
              std::numeric_limits<std::int64_t>::min() + (100 + 20000 + 1 + 35 + 5 + 1));
}

TEST_F(SaveSlotRecords, LookupsCreateOnlyWhereTheyMay) {
    SaveSlot s;
    EXPECT_EQ(s.GetGameVarValue("door", "open"), "open");
    // The second argument is a default that the first read also stores. The door is already "open"
    // from the line above, so "shut" is ignored here; only SetGameVarValue replaces a stored
    // value.
    EXPECT_EQ(s.GetGameVarValue("door", "shut"), "open");
    s.SetGameVarValue("door", "shut");
    EXPECT_EQ(s.GetGameVarValue("door", "x"), "shut");
    EXPECT_EQ(s.gameVarSaves.size(), 1u);

    auto first = std::make_shared<ItemData::SimpleItem>("ITEM-5", 0);
    s.CollectItem(first);
    s.CollectItem(std::make_shared<ItemData::SimpleItem>("ITEM-5", 3));
    ASSERT_EQ(s.collectedItems.size(), 1u);
    EXPECT_EQ(s.collectedItems[0], first);  // the given stack itself is kept
    // A stack given with quantity 0 counts as one, so 1 + 3 = 4. The slot shares the first stack
    // with the caller and adds to it in place, so a caller must not reuse that object for anything
    // else.
    EXPECT_EQ(first->quantity, 4);

    auto unnamed = std::make_shared<LevelSave>("Meadow");
    s.levelSaves.push_back(unnamed);
    // This record has no ID, and an empty search text must not match it, or every record without
    // an ID would answer such a lookup. It can still be found by name.
    EXPECT_EQ(s.GetLevelSaveByID(""), nullptr);
    EXPECT_EQ(s.GetLevelSave("Meadow"), unnamed);

    // The flag decides whether a missing record is created. Without it the lookup leaves the slot
    // unchanged and gives null; after a creating call, later lookups return that same object.
    EXPECT_EQ(s.GetBuildingSave("inn", false), nullptr);
    auto inn = s.GetBuildingSave("inn", true);
    EXPECT_EQ(s.GetBuildingSave("inn", false), inn);

    Quest q("Q-1", QuestListType::NoticeBoard);
    Quest::Trigger never;  // a comparer that is not an operator never passes
    never.type = Quest::Trigger::Type::coin;
    q.triggers = {never};
    // A failed trigger refuses the quest and shows as null, as does the second attempt to add a
    // quest that is already there. Callers must check the result before using it.
    EXPECT_EQ(s.AddQuestSave(q, false), nullptr);
    q.triggers.clear();
    ASSERT_NE(s.AddQuestSave(q, true), nullptr);
    EXPECT_EQ(s.AddQuestSave(q, true), nullptr);
    // A quest is found by ID and list type together, so the same ID under another list is a
    // different quest.
    EXPECT_EQ(s.GetQuestSave("Q-1", QuestListType::Normal), nullptr);
    EXPECT_TRUE(s.RemoveQuestSave(q));
    EXPECT_TRUE(s.questSaves.empty());

    // A history always prints every position, so an unused one reads as fourteen or eight zeros
    // and not as an empty text.
    EXPECT_EQ(s.GetGemUseHistory(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(SaveSlot().GetPurchaseHistory(), "0,0,0,0,0,0,0,0");
}

TEST_F(SaveSlotStages, CompletingStagesKeepsRecordsBestTimesAndTutorials) {
    auto g = save_fixtures::Catalogue();
    SaveSlot s;
    // One record is made for each catalogue level and in the same order, so levelSaves can be
    // indexed by catalogue position below. stageCount must be filled in, because a route with a
    // count of 0 never counts as completed.
    for (const auto& l : g->levels) {
        auto r = std::make_shared<LevelSave>(l->name);
        r->specialID = l->specialID;
        r->stageCount = static_cast<int>(l->stages.size());
        r->isQuest = l->type == GameData::Level::Type::Quest;
        s.levelSaves.push_back(r);
    }
    // The third argument of SelectedLevel selects the finals. When it is true, the second number
    // picks the variant instead of a stage: 0 is read back with BestTime(false) and 1 with
    // BestTime(true).
    s.SetStageComplete(*g, SelectedLevel(0, 0, false, false), 12.0f);
    EXPECT_TRUE(s.tut_skill_charge);
    EXPECT_FALSE(s.tut_skill_shieldUp);
    // An ordinary stage keeps no time: 12 seconds were passed in, yet the record holds -1, the
    // mark for none.
    EXPECT_EQ(s.GetStageSave("Meadow", "Meadow 1", false)->completeTime, -1.0f);
    s.SetStageComplete(*g, SelectedLevel(0, 0, false, false), 12.0f);  // a replay adds nothing
    EXPECT_EQ(s.levelSaves[0]->stageSaves.size(), 1u);

    // Finals keep the lowest positive time, per variant.
    s.SetStageComplete(*g, SelectedLevel(0, 0, true, false), 95.4f);
    // 120 seconds is slower than the stored 95.4, so the record stays. 95.4 seconds shows as 1
    // minute 35, with the fraction dropped, and the other variant shows dashes until it has a
    // time.
    s.SetStageComplete(*g, SelectedLevel(0, 0, true, false), 120.0f);
    EXPECT_EQ(s.levelSaves[0]->BestTime(false), "01'35\"");
    EXPECT_EQ(s.levelSaves[0]->BestTime(true), "--'--\"");
    s.SetStageComplete(*g, SelectedLevel(0, 1, true, false), 3725.0f);
    EXPECT_EQ(s.levelSaves[0]->BestTime(true), "02'05\"");

    // A selection outside the catalogue is refused, not read out of bounds.
    s.SetStageComplete(*g, SelectedLevel(7, 0, false, false), 1.0f);
    s.SetStageComplete(*g, SelectedLevel(0, 9, true, false), 1.0f);
    // The refused calls left no record behind, so asking about stage 9 gives false, and the search
    // below still finds stage 1 as the next one.
    EXPECT_FALSE(s.StageIsComplete(*g, SelectedLevel(0, 9, false, false)));

    int level = 0, stage = 0;
    // The level and stage are handed back through the two references. Only stage 0 of the first
    // route is done, so the answer is level 0, stage 1.
    s.GetLevelSaveLatest(*g, level, stage, true);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(stage, 1);
    for (int i = 1; i < 3; ++i) s.SetStageComplete(*g, SelectedLevel(0, i, false, false), 1.0f);
    EXPECT_TRUE(s.tut_skill_shieldUp);
    // The overload that takes a text accepts part of a route name: "Mead" finds "Meadow", whose
    // three stages are all done by now.
    EXPECT_TRUE(s.StageIsComplete("Mead"));
    s.SetStageComplete(*g, SelectedLevel(1, 0, false, false), 1.0f);
    // Level numbers in a selection count within the current world, so the world has to be switched
    // first. Level 0 now means the first route of world 1, which is levelSaves[2].
    s.setCurrentWorldIndex(1);
    for (int i = 0; i < 2; ++i) s.SetStageComplete(*g, SelectedLevel(0, i, false, false), 1.0f);
    // Going back to world 0 makes the search start from a finished world, so the move to world 1
    // checked below is its own doing.
    s.setCurrentWorldIndex(0);
    s.GetLevelSaveLatest(*g, level, stage, true);
    EXPECT_EQ(level, -1);
    EXPECT_EQ(stage, -1);
    EXPECT_EQ(s.CurrentWorldIndex(), 1);  // every route done: the last world

    // The current world is 1 again because the search moved it there. The removal therefore hits
    // levelSaves[2], which goes from two stage records to one, and not the Meadow route.
    s.RemoveStageSave(*g, SelectedLevel(0, 1, false, false));
    EXPECT_EQ(s.levelSaves[2]->stageSaves.size(), 1u);
}

TEST_F(SaveSubRecords, RouteAndStageRecords) {
    LevelSave l("Meadow");
    l.AddStageSave(std::make_shared<StageSave>("A", -1.0f, false), false);
    EXPECT_FALSE(l.RouteIsCompleted());  // stage count 0 never completes
    l.stageCount = 1;
    EXPECT_TRUE(l.RouteIsCompleted());
    // Removing a record that is not in the list removes the last one of its name.
    l.AddStageSave(std::make_shared<StageSave>("A", -1.0f, false), false);
    // Both records are named "A", since AddStageSave itself does not refuse duplicates. Holding on
    // to the last one lets the test tell by identity which of the two was removed.
    auto last = l.stageSaves.back();
    l.RemoveStageSave(std::make_shared<StageSave>("A", 0.0f, false), false);
    ASSERT_EQ(l.stageSaves.size(), 1u);
    EXPECT_NE(l.stageSaves[0], last);
    // A stage record writes its time with a colon, unlike the quote marks used by the route's
    // BestTime.
    EXPECT_EQ(StageSave("x", 95.4f, false).BestTime(), "01:35");
}

TEST_F(SaveSubRecords, PotionInfusion) {
    auto item = std::make_shared<ItemData::Item>();
    item->id = "POT-1";
    item->potionSetting.baseHealExp = 10.0f;
    item->potionSetting.baseHealExpInc = 0.5f;
    PotionSave p(item);
    EXPECT_EQ(p.levels, (std::vector<int>{1, 1, 1}));
    // The needed experience grows by half with each level: 10 × 1.5 = 15 at level 1, then 15 × 1.5
    // = 22.5, rounded up to 23, at level 2. An unknown track name gives 0.
    EXPECT_EQ(p.GetNeededExp("healing"), 15);
    EXPECT_EQ(p.GetNeededExp("bogus"), 0);

    ItemData::Item::UpgradeByItem herb;
    herb.expAmount = 30.0f;
    herb.affectHealing = true;
    // A rate of 0 rules out a critical and the rate of 1 used below forces one, so the test does
    // not depend on chance.
    herb.doubleRate = 0.0f;
    auto r = p.Upgrade(0, &herb);
    EXPECT_TRUE(r.upgraded);
    EXPECT_FALSE(r.critical);
    EXPECT_EQ(p.level_healing(), 2);  // one level per step
    // The 30 points pay the 15 needed for level 2, and the remaining 15 are carried over.
    EXPECT_FLOAT_EQ(p.experiences[0], 15.0f);
    EXPECT_EQ(p.GetNeededExp("healing"), 23);

    herb.doubleRate = 1.0f;
    r = p.Upgrade(0, &herb);
    EXPECT_TRUE(r.critical);
    // The critical doubles the herb to 60, and only one level's cost of 23 is taken off. The
    // remaining 52 stay on the track for the next step.
    EXPECT_FLOAT_EQ(p.experiences[0], 15.0f + 60.0f - 23.0f);
    EXPECT_FALSE(p.Upgrade(0, nullptr).upgraded);
    EXPECT_FALSE(p.Upgrade(5, &herb).upgraded);  // no such track
}

TEST_F(SaveSubRecords, InjectedWalletIsNeverNegative) {
    SaveSlot live;
    live.gem = -3;
    live.coin = -5;
    live.firstPurchasedId = "gems_small";
    SaveSlot snapshot;
    SaveSlotPurchaseInfo info;
    // The info holds a plain pointer to the slot and does not own it, so the slot must outlive it.
    // The pointer has to be set before Init is called.
    info.saveSlot = &live;
    info.Init();
    info.InjectDataInto(snapshot);
    EXPECT_EQ(snapshot.gem, 0);
    EXPECT_EQ(snapshot.coin, 0);
    EXPECT_EQ(snapshot.firstPurchasedId, "gems_small");
    // The slot the data came from is a valid target too, and its own negative coins are then
    // raised to 0.
    info.InjectDataInto(live);
    EXPECT_EQ(live.coin, 0);
}
