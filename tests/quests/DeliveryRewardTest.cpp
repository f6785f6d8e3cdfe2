// The end of a delivery back in town on the shipped content: the post-delivery line, the count,
// the reward given (and saved) before the box reveal, the reveal showing only the box's stacks,
// and the failed and stale cases.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/dialogue/DialogueTables.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/LevelSave.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/DeliveryQuest.h"
#include "game/town/NPCController.h"
#include "tests/dialogue/ConversationFixture.h"

namespace {

using engine::GameObject;

// Tests put a finished delivery on the slot with Run, which settles it in the same call, then read
// the coins, the item stacks, the line and the reveal. The two lists filled at each save show what
// the slot held at that moment, which its final state could not tell.
class DeliveryReward : public ConversationFixture {
  protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        init->_curItemData = ItemData::Load();
        ASSERT_NE(init->curItemData(), nullptr);
        inventory = GameObject::Create("Player")->AddComponent<InventoryController>();
        treasure = GameObject::Create("Treasure")->AddComponent<UITreasureController>();
        auto* post = reactions->gameObject()->AddComponent<DeliveryPostDialogueDB>();
        reactions->deliveryPostDialogueDB = engine::Ref<DeliveryPostDialogueDB>(post);
        controller = GameObject::Create("Delivery")->AddComponent<DeliveryController>();
        main->setCanSaveGameVar(true);
        main->DoneLoading();
        auto route = std::make_shared<LevelSave>("Floret Lane");
        route->stageSaves.push_back(std::make_shared<StageSave>("1-1", 10.0f, false));
        slot->levelSaves.insert(slot->levelSaves.begin(), route);  // a started game saves
        // Both lists grow together, so the same index in each describes one save. A null delivery
        // is recorded as an empty name, the same as an ended one.
        main->OnSaveGame.AddListener(nullptr, [this] {
            savedCoins.push_back(slot->coin);
            savedDelivery.push_back(slot->curDelivery ? slot->curDelivery->name : "");
        });
        slot->setMaxItemTier(5);
    }

    // Needed before Run when a test expects a line to open. `board` stays null until this is
    // called.
    void AddBoard() {
        auto* npc = GameObject::Create("postbox")->AddComponent<NPCController>();
        board = npc->gameObject()->AddComponent<DeliveryQuest>();
    }
    // Overwrites the slot's current delivery, which must not be null. Settling clears the name, so
    // each run has to set it again.
    void Run(const char* stage, bool completed) {
        slot->curDelivery->name = stage;
        slot->curDelivery->completed = completed;
        controller->CheckReward();
    }
    // ITEM-10 is the coin, kept on the slot and not in stacks. Another id may be split over
    // several stacks, so their quantities are summed: stacks of 3 and 2 give 5.
    int Count(const std::string& id) const {
        if (id == "ITEM-10") return slot->coin;
        int n = 0;
        for (const auto& s : inventory->GetItems(id)) n += s->quantity;
        return n;
    }
    /// Taps the reveal through to its close.
    void TapThrough() {
        // One tap more than there are stacks, so two stacks take three taps. The wait lets the
        // close finish before the test looks.
        for (std::size_t i = 0; i <= treasure->itemList.size(); ++i) treasure->NextButtonClicked();
        Wait(2.0);
    }

    InventoryController* inventory = nullptr;
    UITreasureController* treasure = nullptr;
    DeliveryController* controller = nullptr;
    DeliveryQuest* board = nullptr;
    std::vector<int> savedCoins;
    std::vector<std::string> savedDelivery;
};

TEST_F(DeliveryReward, ACompletedDeliveryPaysAndSavesBeforeTheLineAndTheBoxReveal) {
    AddBoard();
    engine::Random::InitState(3);
    const int coins = slot->coin;
    const int done = slot->totalQuestCompleted;
    Run("Delivery 4", true);  // 150 coins and the box TB-1

    ASSERT_TRUE(controller->isTreasure);
    // The box may hold coins of its own, paid on top of the fixed 150: a box with 40 would raise
    // the total by 190.
    int boxCoins = 0;
    for (const auto& s : controller->Rewards())
        if (s.fromTB && s.id == "ITEM-10") boxCoins += s.quantity;
    EXPECT_EQ(slot->coin, coins + 150 + boxCoins);
    EXPECT_EQ(controller->treasureBoxTier, init->curItemData()->GetTreasureByID("TB-1")->treasureVisual);
    // Copied now because the controller's list is empty after the close.
    std::vector<ItemData::SimpleItem> box;
    for (const auto& s : controller->Rewards())
        if (s.fromTB) box.push_back(s);
    ASSERT_FALSE(box.empty());
    for (const auto& s : box) EXPECT_GE(Count(s.id), s.quantity) << s.id << " is the player's already";
    EXPECT_EQ(slot->totalQuestCompleted, done + 1);
    EXPECT_TRUE(slot->curDelivery->name.empty());
    ASSERT_FALSE(savedCoins.empty()) << "saved with the reward in it";
    // The last save must hold the payment and the cleared name together, so that a loaded game
    // neither lacks the reward nor still carries the delivery.
    EXPECT_EQ(savedCoins.back(), coins + 150 + boxCoins);
    EXPECT_EQ(savedDelivery.back(), "");

    // A search held to position 0 is a starts-with check, so any line with this prefix will do.
    EXPECT_EQ(Shown().rfind("DELIVERY_COMPLETE_", 0), 0u) << "a completed delivery's postbox line first";
    EXPECT_FALSE(treasure->enabled());
    Tap();
    ASSERT_TRUE(treasure->enabled()) << "the box after the line";
    Wait(1.0);
    ASSERT_EQ(treasure->itemList.size(), box.size()) << "only the box's stacks are shown";
    for (const auto& s : treasure->itemList) EXPECT_TRUE(s.fromTB);
    // Counted with the reveal open, when the stacks are already owned, so a second giving at the
    // close would show as a difference.
    std::vector<int> before;
    for (const auto& s : box) before.push_back(Count(s.id));
    TapThrough();
    EXPECT_FALSE(treasure->enabled());
    EXPECT_EQ(slot->coin, coins + 150 + boxCoins) << "the close gives nothing again";
    for (std::size_t i = 0; i < box.size(); ++i) EXPECT_EQ(Count(box[i].id), before[i]);
    EXPECT_TRUE(controller->Rewards().empty());
    EXPECT_FALSE(DialogueList::DialogueRunning()) << "the board NPC is idle";
}

TEST_F(DeliveryReward, AFailedDeliveryOnlyEndsTheRecord) {
    // With the board: the failure line, then nothing to reveal or give.
    AddBoard();
    const int coins = slot->coin;
    Run("Delivery 4", false);
    EXPECT_EQ(Shown().rfind("DELIVERY_FAILED_", 0), 0u);
    EXPECT_TRUE(slot->curDelivery->name.empty());
    Tap();
    EXPECT_FALSE(treasure->enabled());
    EXPECT_EQ(slot->coin, coins);

    // Without a board no line opens; a stage the route no longer has pays nothing either.
    GameObject::Destroy(board->gameObject());
    StepFrames(1);
    // Delivery 1 pays when completed, so here only the flag stops it; Delivery 99 has the flag but
    // no stage to take a reward from.
    for (const auto& [stage, completed] : {std::pair{"Delivery 1", false}, std::pair{"Delivery 99", true}}) {
        SCOPED_TRACE(stage);
        Run(stage, completed);
        EXPECT_TRUE(slot->curDelivery->name.empty());
        EXPECT_EQ(slot->coin, coins);
        EXPECT_FALSE(treasure->enabled());
    }
    EXPECT_FALSE(DeliveryController::HasValidQuest());
}

TEST_F(DeliveryReward, APlainRewardNeedsNoReveal) {
    const int coins = slot->coin;
    const int herbs = Count("ITEM-1");
    // There is no board and so no line to tap away: the whole result is checked right after the
    // call.
    Run("Delivery 1", true);  // 50 coins and 3 of ITEM-1
    EXPECT_EQ(slot->coin, coins + 50);
    EXPECT_EQ(Count("ITEM-1"), herbs + 3);
    EXPECT_FALSE(controller->isTreasure);
    EXPECT_FALSE(treasure->enabled());
    EXPECT_TRUE(controller->Rewards().empty()) << "handed out at once";
}

}  // namespace
