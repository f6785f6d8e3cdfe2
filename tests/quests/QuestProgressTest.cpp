// Counting a route into the open quests, the automatic acceptance of the normal list, and the
// claim with its reward grant on the treasure screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/ItemData.h"
#include "game/quests/QuestHandler.h"
#include "quests/QuestFixture.h"

namespace {

using L = QuestListType;
using Q = Quest::Type;

// Checks how a finished route is counted into the open quest records, how a town entry accepts
// quests, and how a claim pays out. The tests add quests, open records for them in the save slot
// and put kills, items, stages or dialogue variables where the handler looks for them;
// CheckQuest() then updates the records and fills the handler's lists. A claim has two steps:
// Claim() marks the record, and the State_Rewarded routine grants the rewards and shows them on
// the treasure screen. A quest without an open record is not counted, so Open() comes before the
// check.
class QuestProgress : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        init->_curItemData = ItemData::Load();
        handler = engine::GameObject::Create("QuestHandler")->AddComponent<QuestHandler>();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
        auto* dlg = engine::GameObject::Create("Dialogue")->AddComponent<DialogueHandler>();
        init->_dialogueHandler = engine::Ref<DialogueHandler>(dlg);
        dialogue = dlg;
    }
    std::shared_ptr<QuestSave> Open(const std::shared_ptr<Quest>& q, int qAmt = 0) {
        auto r = slot->AddQuestSave(*q, true);
        r->qAmt = qAmt;
        return r;
    }
    void SetVar(const std::string& id, const std::string& value) {
        auto v = std::make_shared<GameVar>(id);
        v->value = value;
        dialogue->dialogueData.gameVars.push_back(v);
    }
    void Kills(const std::string& enemy, int n) {
        BattleController::QuestAmt k(enemy);
        k.amt = n;
        battle->enemyKills.push_back(k);
    }
    // Compares pointers, not ids, so two quests that share an id stay distinct.
    static bool In(const std::vector<std::shared_ptr<Quest>>& list, const std::shared_ptr<Quest>& q) {
        return std::find(list.begin(), list.end(), q) != list.end();
    }

    QuestHandler* handler = nullptr;
    InventoryController* inventory = nullptr;
    DialogueHandler* dialogue = nullptr;
};

TEST_F(QuestProgress, EachTypeCountsByItsOwnRule) {
    Kills("Slime", 3);
    BattleController::QuestAmt herbs("ITEM-1");
    herbs.amt = 2;
    battle->itemCollects.push_back(herbs);
    CompleteStage("Meadow", "Meadow 1");
    CompleteStage("Ridge", "Ridge 1", -1.0f);
    SetVar("met", "2");
    SetVar("empty", "");
    SetVar("words", "two");
    auto sword = std::make_shared<ItemData::SimpleItem>("ARMOUR-1", 1, 2);
    inventory->Add(sword, false, false);

    struct Case {
        const char* id;
        Q type;
        std::string xID;
        int xAmt, qAmtBefore;
        float xDuration;
        int qAmtAfter;
        bool completed, progressed;
    };
    // For kills_done 9 + 3 = 12 passes 10 and is not cut back to it; kills_some ends at 3 of 10
    // and is listed as progressed. upgrade_to_2 and the "met" rows take over the value found: the
    // sword's 2 falls short of 3, and "met" gives 2. A variable below its target is not listed as
    // progressed. Text that is not a number keeps the old count of 5 and completes nothing,
    // although 5 passes the target of 1. The type cast from 9 completes at once.
    const Case cases[] = {
        {"kills_done", Q::Enemy_Kills, "Slime", 10, 9, 0, 12, true, false},
        {"kills_none", Q::Enemy_Kills, "Goblin", 10, 4, 0, 4, false, false},
        {"kills_some", Q::Enemy_Kills, "Slime", 10, 0, 0, 3, false, true},
        {"collect", Q::Item_Collect, "ITEM-1", 2, 0, 0, 2, true, false},
        {"upgrade_any", Q::Item_Upgrade, "ITEM-5", 0, 0, 0, 0, true, false},
        {"upgrade_to_2", Q::Item_Upgrade, "ARMOUR-1", 3, 0, 0, 2, false, true},
        {"upgrade_unowned", Q::Item_Upgrade, "ARMOUR-9", 1, 0, 0, 0, false, false},
        {"stage_any_time", Q::Stage_Complete, "Meadow/Meadow 1", 0, 0, 0, 0, true, false},
        {"stage_normal_limit", Q::Stage_Complete, "Ridge/Ridge 1", 0, 0, 30, 0, true, false},
        {"stage_open", Q::Stage_Complete, "Meadow/Meadow 2", 0, 0, 0, 0, false, false},
        {"stage_bad_text", Q::Stage_Complete, "Meadow 1", 0, 0, 0, 0, false, false},
        {"var_reached", Q::Game_Var, "met", 2, 0, 0, 2, true, false},
        {"var_below", Q::Game_Var, "met", 3, 0, 0, 2, false, false},
        {"var_missing", Q::Game_Var, "nobody", 1, 0, 0, 0, false, false},
        {"var_empty", Q::Game_Var, "empty", 1, 0, 0, 0, false, false},
        {"var_not_a_number", Q::Game_Var, "words", 1, 5, 0, 5, false, false},
        {"other_type", static_cast<Q>(9), "", 1, 0, 0, 0, true, false},
    };
    std::vector<std::shared_ptr<Quest>> quests;
    std::vector<std::shared_ptr<QuestSave>> records;
    for (const Case& c : cases) {
        // Quests and records are pushed in table order, so index i joins all three in the checks.
        auto q = AddQuest(L::Normal, c.id, c.type, c.xID, c.xAmt);
        q->xDuration = c.xDuration;
        quests.push_back(q);
        records.push_back(Open(q, c.qAmtBefore));
    }
    auto ad = AddQuest(L::NoticeBoard, "ad", Q::Ads);
    auto adRecord = Open(ad);

    handler->CheckQuest();
    int completed = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(records[i]->qAmt, c.qAmtAfter) << c.id;
        EXPECT_EQ(records[i]->completed, c.completed) << c.id;
        EXPECT_EQ(In(handler->completedQuests, quests[i]), c.completed) << c.id;
        EXPECT_EQ(In(handler->progressedQuests, quests[i]), c.progressed) << c.id;
        EXPECT_TRUE(In(handler->allQuests, quests[i])) << c.id;
        // A true flag adds 1. Seven rows complete, so the slot's total must be 7 as well.
        completed += c.completed;
    }
    EXPECT_EQ(slot->totalQuestCompleted, completed);
    EXPECT_FALSE(adRecord->completed);
    EXPECT_FALSE(In(handler->allQuests, ad)) << "ad quests stay out of every list";

    // A completed record is never counted again; a slow final stays progressed each route.
    Kills("Slime", 5);
    auto slow = AddQuest(L::Normal, "slow_final", Q::Stage_Complete, "Meadow/Meadow 1");
    slow->xDuration = 30;
    // The stage is finished, but 45 is over the limit of 30, so the quest cannot complete with
    // this time.
    slot->GetLevelSave("Meadow")->stageSaves[0]->completeTime = 45;
    auto slowRecord = Open(slow);
    // kills_done stays at 12 although more Slime kills were added. The seven quests completed by
    // the first call are gone from completedQuests: the list tells what this call completed. With
    // these flags allQuests stays empty.
    handler->CheckQuest(false, true, false);
    EXPECT_EQ(records[0]->qAmt, 12);
    EXPECT_TRUE(handler->allQuests.empty());
    EXPECT_TRUE(handler->completedQuests.empty());
    EXPECT_TRUE(In(handler->progressedQuests, slow));
    EXPECT_FALSE(slowRecord->completed);
}

// One kill completes the normal twin at 1 of 1 and puts the board twin at 1 of 5, so a record is
// matched by id and list together.
TEST_F(QuestProgress, TheSameIdInBothListsIsCountedApartAndUnknownRecordsAreSkipped) {
    Kills("Slime", 1);
    auto normal = AddQuest(L::Normal, "twin", Q::Enemy_Kills, "Slime", 1);
    auto board = AddQuest(L::NoticeBoard, "twin", Q::Enemy_Kills, "Slime", 5);
    Open(normal);
    Open(board);
    // No quest was added for these two records. The check passes over them, and allQuests holds
    // just the two known quests.
    slot->questSaves.push_back(std::make_shared<QuestSave>("gone", L::Normal));
    slot->questSaves.push_back(std::make_shared<QuestSave>("", L::Normal));
    handler->CheckQuest();
    EXPECT_TRUE(slot->GetQuestSave(*normal)->completed);
    EXPECT_EQ(slot->GetQuestSave(*board)->qAmt, 1);
    EXPECT_FALSE(slot->GetQuestSave(*board)->completed);
    EXPECT_EQ(handler->allQuests.size(), 2u);
    EXPECT_EQ(slot->questSaves[2]->qAmt, 0);
}

TEST_F(QuestProgress, TownEntryAcceptsTheCurrentWorldsNormalListAndFollowsTheWorld) {
    AddQuest(L::Normal, "vale");
    AddQuest(L::Normal, "rock");
    AddWorldSet({Group("g", 1, {"vale"})}, {});
    AddWorldSet({Group("g", 1, {"rock"})}, {}, "High Rock", "WQ-2");
    handler->AutoAcceptQuests();
    EXPECT_NE(slot->GetQuestSave("vale", L::Normal), nullptr);
    // Index 1 is the second set added. The handler has already worked with the first, so a set
    // kept from the earlier call would not accept "rock" here.
    slot->setCurrentWorldIndex(1);
    handler->AutoAcceptQuests();
    EXPECT_NE(slot->GetQuestSave("rock", L::Normal), nullptr) << "looked up again for the new world";
    EXPECT_EQ(handler->WorldQuestSet()->specialID, "WQ-2");

    EXPECT_TRUE(handler->CanAddQuest()) << "two open records";
    auto third = AddQuest(L::NoticeBoard, "third");
    // vale and rock are open, so this board quest is the third and fills the limit. Completing it
    // frees a place even before its reward is claimed.
    auto r = Open(third);
    EXPECT_FALSE(handler->CanAddQuest()) << "three open records, of either list";
    r->completed = true;
    EXPECT_TRUE(handler->CanAddQuest());
}

TEST_F(QuestProgress, ClaimingGrantsBoxesItemsAndExperienceOnceWithLookA) {
    auto* screenGo = engine::GameObject::Create("TreasureScreen");
    auto* screen = screenGo->AddComponent<UITreasureController>();
    auto q = AddQuest(L::NoticeBoard, "paid", Q::Ads);
    auto reward = [](Quest::Reward::rType t, const char* id, int n) {
        Quest::Reward r;
        r.type = t;
        r.id = id;
        r.quantity = n;
        return r;
    };
    using R = Quest::Reward::rType;
    q->rewards = {reward(R::treasure, "TB-1", 7), reward(R::item, "ITEM-5", 3),
                  reward(R::item, "ITEM-NONE", 1), reward(R::exp, "", 40)};
    q->rewardTier = 2;
    // Claim() works on the save record: without one it refuses, and once claimed is set it refuses
    // again, which keeps a reward from being paid twice.
    EXPECT_FALSE(QuestHandler::Claim(*q, true)) << "no record yet";
    auto record = Open(q);
    ASSERT_TRUE(QuestHandler::Claim(*q, true));
    EXPECT_TRUE(record->claimed);
    EXPECT_TRUE(record->completed) << "an ad quest paid by an ad is completed too";
    EXPECT_EQ(slot->totalQuestCompleted, 0);

    // Set after Claim(), so the 45 checked below, 5 + 40 from the exp reward, shows that the
    // routine does the paying.
    knight->accEXP = 5;
    slot->setMaxItemTier(5);  // the town sets the world's cap; boxes roll only items within it
    engine::RoutineHandle grant = handler->StartRoutine(QuestHandler::State_Rewarded(q));
    EXPECT_FALSE(screen->enabled()) << "shown one frame later";
    StepFrames(2);
    EXPECT_TRUE(screen->enabled());
    EXPECT_EQ(screen->treasureBoxFrontSkelData, "treasure_front_A_SkelData");
    // At least two stacks: ITEM-5 and something rolled from the boxes. The roll can vary, so no
    // exact number is checked.
    ASSERT_GE(screen->itemList.size(), 2u);
    // The reveal shows the stacks by rarity, so the item is found rather than taken from the end.
    auto item = std::find_if(screen->itemList.begin(), screen->itemList.end(),
                             [](const ItemData::SimpleItem& s) { return s.id == "ITEM-5"; });
    // Must hold before the next line, since dereferencing end() is undefined.
    ASSERT_NE(item, screen->itemList.end());
    EXPECT_EQ(item->quantity, 3);
    EXPECT_EQ(knight->accEXP, 45);
    for (const auto& stack : screen->itemList)
        EXPECT_NE(inventory->GetItem(stack.id, false), nullptr) << stack.id;
    EXPECT_FALSE(QuestHandler::Claim(*q, true)) << "granted once";

    // This quest gets neither a record nor rewards; the routine is expected to clear the stacks
    // left by the previous grant.
    auto empty = AddQuest(L::Normal, "nothing", Q::Enemy_Kills);
    engine::RoutineHandle none = handler->StartRoutine(QuestHandler::State_Rewarded(empty));
    StepFrames(2);
    EXPECT_TRUE(screen->itemList.empty());
}

}  // namespace
