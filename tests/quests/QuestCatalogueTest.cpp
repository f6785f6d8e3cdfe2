// The quest catalogue: reading the shipped asset and its load check, the lookups, and the
// trigger test of every kind, comparer and window.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/ItemData.h"
#include "game/quests/QuestCatalogueCheck.h"
#include "quests/QuestFixture.h"

namespace {

// Checks when a quest's triggers hold, what the catalogue lookups find, how absent JSON members
// read and what the load check reports. Trig packs a whole trigger into one call, so each table
// row can carry its own and hand it to a fresh quest, whose isTriggered gives the verdict. That
// verdict depends on the fixture's save slot and clock, so the level, coins, records and hour are
// set before the call. The ShippedQuests tests read the real assets first, then feed the same load
// check a small catalogue broken by hand.
Quest::Trigger Trig(Quest::Trigger::Type type, const std::string& comparer = "", float a = 0.0f,
                    float b = 0.0f, const std::string& str = "") {
    Quest::Trigger t;
    t.type = type;
    t.comparer = comparer;
    t.compareFlt = a;
    t.compareFlt_2 = b;
    t.compareStr = str;
    return t;
}

// Any captured line that contains the text counts, so a caller passes only the part of the message
// it cares about. A match tells neither how often the line was logged nor which call logged it.
bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

using T = Quest::Trigger::Type;

class QuestTriggers : public QuestFixture {};

TEST_F(QuestTriggers, EachKindAndComparerAsATable) {
    knight->level = 10;
    slot->coin = 250;
    CompleteStage("Meadow", "Meadow 2");
    CompleteStage("Ridge", "Ridge 1");  // a route of the other world counts all the same
    // Two completed records, one in each list, and one still open. The quests judged below are on
    // the normal list, so a questComplete trigger finds "done_n" but not "done_nb", although both
    // are completed.
    slot->questSaves.push_back(std::make_shared<QuestSave>("done_n", QuestListType::Normal));
    slot->questSaves.back()->completed = true;
    slot->questSaves.push_back(std::make_shared<QuestSave>("done_nb", QuestListType::NoticeBoard));
    slot->questSaves.back()->completed = true;
    slot->questSaves.push_back(std::make_shared<QuestSave>("open_n", QuestListType::Normal));
    GameData& game = *init->_curGameData;
    // The stage gets a second name here, while its completion is recorded below under "Meadow 3".
    // The row asking for "Meadow/S-M3" therefore passes only if the trigger matches the special ID
    // to the stage first.
    game.levels[0]->stages[2]->specialID = "S-M3";
    CompleteStage("Meadow", "Meadow 3");

    struct Case {
        const char* why;
        Quest::Trigger trigger;
        bool passes;
    };
    // What the comparer holds depends on the kind: an operator for lvl and coin, a "route/stage"
    // path for stageComplete. It stays empty for questComplete, which takes its quest id from
    // compareStr.
    const Case cases[] = {
        {"level below: 10 < 11", Trig(T::lvl, "<", 11), true},
        {"level not below itself", Trig(T::lvl, "<", 10), false},
        {"level above", Trig(T::lvl, ">", 9), true},
        {"level equal only exactly", Trig(T::lvl, "=", 10), true},
        {"level equal fails off by a little", Trig(T::lvl, "=", 10.5f), false},
        {"an unknown operator fails", Trig(T::lvl, "<=", 99), false},
        {"no operator fails", Trig(T::coin, "", 0), false},
        {"coins above", Trig(T::coin, ">", 249), true},
        {"coins not above", Trig(T::coin, ">", 250), false},
        {"stage by name", Trig(T::stageComplete, "Meadow/Meadow 2"), true},
        {"stage by specialID", Trig(T::stageComplete, "Meadow/S-M3"), true},
        {"empty pieces dropped", Trig(T::stageComplete, "/Meadow//Meadow 2/"), true},
        {"stage of another world's route", Trig(T::stageComplete, "Ridge/Ridge 1"), true},
        {"stage not complete", Trig(T::stageComplete, "Meadow/Meadow 1"), false},
        {"no slash", Trig(T::stageComplete, "Meadow 2"), false},
        {"unknown route", Trig(T::stageComplete, "Nowhere/Meadow 2"), false},
        {"unknown stage", Trig(T::stageComplete, "Meadow/Meadow 9"), false},
        {"quest completed in its own list", Trig(T::questComplete, "", 0, 0, "done_n"), true},
        {"completed only in the other list", Trig(T::questComplete, "", 0, 0, "done_nb"), false},
        {"quest open", Trig(T::questComplete, "", 0, 0, "open_n"), false},
        {"quest without record", Trig(T::questComplete, "", 0, 0, "nobody"), false},
    };
    for (const Case& c : cases) {
        Quest q("q", QuestListType::Normal);
        q.triggers = {c.trigger};
        EXPECT_EQ(q.isTriggered(), c.passes) << c.why;
    }

    Quest none("q", QuestListType::Normal);
    EXPECT_TRUE(none.isTriggered()) << "no triggers";
    Quest both("q", QuestListType::Normal);
    // The level trigger holds (10 > 1) but the coin trigger does not (250 < 10 is false), so one
    // failing trigger is enough to hold the quest back.
    both.triggers = {Trig(T::lvl, ">", 1), Trig(T::coin, "<", 10)};
    EXPECT_FALSE(both.isTriggered()) << "every trigger must hold";
}

TEST_F(QuestTriggers, TimeWindowsUseTheLocalHour) {
    struct Case {
        int utcOffsetMinutes;  // the fixture's clock stands at 12:00 UTC
        float from, to;
        bool passes;
    };
    const Case cases[] = {
        {0, 12, 13, true},     // at FROM
        {0, 11, 12, false},    // TO is left out
        {120, 12, 15, true},   // 14:00 local
        {-600, 0, 6, true},    // 02:00 local
        {-600, 6, 24, false},  // 02:00 local
        {0, 0.4f, 24, true},   // a FROM between 0 and 1 counts as 1
        {0, 13, 13, false},    // an empty window is malformed
        {0, 20, 8, false},     // FROM above TO is malformed
    };
    for (const Case& c : cases) {
        // The instant stays the same in every row and only the offset moves the local hour: -600
        // minutes turns 12:00 into 02:00, which lies inside 0..6 and outside 6..24.
        engine::Clock::SetFixed(testing_support::kFixedDateMs, c.utcOffsetMinutes);
        Quest q("q", QuestListType::Normal);
        q.triggers = {Trig(T::time, "", c.from, c.to)};
        EXPECT_EQ(q.isTriggered(), c.passes) << c.from << ".." << c.to << " at offset " << c.utcOffsetMinutes;
    }
    // The message comes from the last row, whose window runs from 20 to 8. It is looked for after
    // the loop because captured lines stay available.
    EXPECT_TRUE(Logged("Time setting is wrong, FROM ( 20 ) is higher than TO ( 8 )"));
}

TEST_F(QuestTriggers, UntriggeredQuestsGetNoRecordAndKeepTheirs) {
    auto q = AddQuest(QuestListType::Normal, "rich", Quest::Type::Enemy_Kills);
    q->triggers = {Trig(T::coin, ">", 100)};
    EXPECT_EQ(slot->AddQuestSave(*q, true), nullptr);
    // The comparison is strict, so 101 is the lowest whole amount that passes "> 100".
    slot->coin = 101;
    ASSERT_NE(slot->AddQuestSave(*q, true), nullptr);
    // The trigger no longer holds, yet the removal is refused and the record stays. A quest once
    // started thus keeps its progress when the coins are spent.
    slot->coin = 0;
    EXPECT_FALSE(slot->RemoveQuestSave(*q));
    EXPECT_NE(slot->GetQuestSave(*q), nullptr);
}

TEST_F(QuestTriggers, LookupsByListWorldAndPickability) {
    auto a = AddQuest(QuestListType::Normal, "same");
    auto b = AddQuest(QuestListType::NoticeBoard, "same");
    AddQuest(QuestListType::Normal, "same");  // a later duplicate is never found
    // This set takes the helper's defaults, the world "Green Vale" and the id "WQ-1". As that is
    // the current world, the lookup with an empty name below must end up here.
    AddWorldSet({}, {});
    AddWorldSet({}, {}, "High Rock", "WQ-2");
    QuestData& c = Catalogue();
    EXPECT_EQ(c.GetQuest("same", QuestListType::Normal), a);
    EXPECT_EQ(c.GetQuest("same", QuestListType::NoticeBoard), b);
    // The value 2 lies outside the two lists, and both lookups answer it with null instead of
    // falling back to one of them.
    EXPECT_EQ(c.GetQuest("same", static_cast<QuestListType>(2)), nullptr);
    EXPECT_EQ(c.GetQuests(static_cast<QuestListType>(2)), nullptr);
    EXPECT_EQ(c.GetWorldQuests("")->specialID, "WQ-1") << "the current world's";
    EXPECT_EQ(c.GetWorldQuests("High Rock")->specialID, "WQ-2");
    EXPECT_FALSE(c.HasWorldQuests("Nowhere"));
    auto [ids, titles] = c.GetQuestList(1);
    EXPECT_EQ(ids, std::vector<std::string>{"same"});
    EXPECT_EQ(titles, std::vector<std::string>{"same title"});

    // An empty name and "None" in either spelling mean that nobody holds the quest. Any such quest
    // may be drawn at random, while one assigned to "postbox" may not.
    for (const auto& [npc, pickable] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"None", true}, {"NONE", true}, {"postbox", false}}) {
        Quest q;
        q.assignToNPC = npc;
        EXPECT_EQ(q.IsRandomPickable(), pickable) << npc;
    }
}

TEST(QuestCatalogueText, AbsentMembersKeepTheirDefaults) {
    auto data = QuestData::FromJson(
        R"({"quests":[{"id":"a","type":3,"triggers":[]},null],"questsNoticeBoard":[{"id":"b","rewards":[{"type":2,"id":"TB-1"}]}],)"
        R"("worldQuests":[{"specialID":"W","world":"Vale","quests":[{"name":"g","randomPickAmt":2,"quests":["a"]}]}]})");
    ASSERT_NE(data, nullptr);
    // The null entry keeps its place in the list, so the count is 2 and the entry at index 1 can
    // be read like any other quest.
    ASSERT_EQ(data->quests.size(), 2u);
    EXPECT_EQ(data->quests[1]->id, "") << "null reads as a record of defaults";
    // The asset stores kinds as plain numbers, here 3 for the quest and 2 for the reward.
    // Reordering either enum would change the meaning of existing data without a parse error.
    EXPECT_EQ(data->quests[0]->type, Quest::Type::Item_Upgrade);
    EXPECT_EQ(data->quests[0]->xAmt, 0);
    EXPECT_EQ(data->questsNoticeBoard[0]->rewards[0].type, Quest::Reward::rType::treasure);
    EXPECT_TRUE(data->worldQuests[0]->quests_NB.empty());
    EXPECT_TRUE(data->worldQuests[0]->quests[0].HasQuest("a"));
    // Well-formed JSON whose top level is an array gives null just as unparsable text does, so a
    // caller has one failure to test for.
    EXPECT_EQ(QuestData::FromJson("[1,2]"), nullptr);
    EXPECT_EQ(QuestData::FromJson("{not json"), nullptr);
}

using ShippedQuests = testing_support::EngineFixture;

TEST_F(ShippedQuests, TheCatalogueReadsCoversEveryKindAndPassesTheLoadCheck) {
    auto quests = QuestData::Load();
    auto game = GameData::Load();
    auto items = ItemData::Load();
    ASSERT_TRUE(quests && game && items);
    EXPECT_EQ(CheckQuestCatalogue(*quests, *game, *items), std::vector<std::string>{});
    // Sets keep distinct values only, so the sizes checked below count the kinds in use, however
    // many quests share one.
    std::set<int> types, triggers;
    for (const auto* list : {&quests->quests, &quests->questsNoticeBoard})
        for (const auto& q : *list) {
            types.insert(static_cast<int>(q->type));
            for (const auto& t : q->triggers) triggers.insert(static_cast<int>(t.type));
            // Records are looked up by id and list together, so a quest must carry the list it was
            // read into.
            EXPECT_EQ(q->listType,
                      list == &quests->quests ? QuestListType::Normal : QuestListType::NoticeBoard)
                << q->id;
        }
    EXPECT_EQ(types.size(), 6u);
    EXPECT_EQ(triggers.size(), 5u);
    for (const auto& w : quests->worldQuests) {
        EXPECT_NE(game->GetWorld(w->world), nullptr) << w->world;
        EXPECT_GE(w->quests.size(), 2u);
        EXPECT_GE(w->quests_NB.size(), 2u);
    }
}

TEST_F(ShippedQuests, TheLoadCheckReportsEachBrokenReferenceOnOneLine) {
    QuestData quests;
    auto q = std::make_shared<Quest>("bad", QuestListType::Normal);
    q->type = Quest::Type::Stage_Complete;
    // A target needs both a route and a stage. "Meadow" alone is a route, so it is reported even
    // though the route exists.
    q->xID = "Meadow";
    Quest::Reward box;
    box.type = Quest::Reward::rType::treasure;
    box.id = "TB-NONE";
    Quest::Reward item;
    item.type = Quest::Reward::rType::item;
    item.id = "ITEM-NONE";
    q->rewards = {box, item};
    q->triggers = {Trig(T::stageComplete, "Meadow/Meadow 9")};
    quests.quests.push_back(q);
    auto w = std::make_shared<WorldQuests>("Green Vale");
    w->specialID = "WQ-1";
    w->quests_NB = {QuestFixture::Group("g", 1, {"bad"})};  // "bad" is a normal-list quest
    quests.worldQuests.push_back(w);
    // Left empty, so both the treasure box and the item count as missing.
    ItemData items;
    auto problems = CheckQuestCatalogue(quests, *save_fixtures::Catalogue(), items);
    // The whole vector is compared, so the order counts too: a quest's target, its triggers, its
    // rewards in their own order, and the world sets last.
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "Quest 'bad' (normal list) targets the stage 'Meadow', which names no catalogue stage",
            "Quest 'bad' (normal list) waits for the stage 'Meadow/Meadow 9', which names no catalogue stage",
            "Quest 'bad' (normal list) rewards the missing treasure box 'TB-NONE'",
            "Quest 'bad' (normal list) rewards the missing item 'ITEM-NONE'",
            "World quests 'WQ-1' group 'g' names 'bad', which the notice-board list lacks"}));
}

}  // namespace
