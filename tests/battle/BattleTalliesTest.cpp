// The battle's quest tallies and the inventory's slots that the battle start reads.
#include <gtest/gtest.h>

#include "game/battle/BattleController.h"
#include "tests/battle/BattleFixture.h"

namespace {

class BattleTalliesTest : public BattleFixture {};

TEST_F(BattleTalliesTest, KillsCountOnlyInTheFightAndNumberedNamesShareATally) {
    EnterStage(kLongStage);
    EXPECT_FALSE(battle->AddEnemyKill("Slime 1")) << "not in BATTLE yet";
    UntilFight();
    EXPECT_TRUE(battle->AddEnemyKill("Slime 1"));
    EXPECT_TRUE(battle->AddEnemyKill("Slime 1"));
    EXPECT_TRUE(battle->AddEnemyKill("Bat 9"));
    EXPECT_EQ(battle->GetEnemyKillAmt("Slime 2"), 2) << "a last digit 1 to 8 drops with its blank";
    EXPECT_EQ(battle->GetEnemyKillAmt("Slime"), 2);
    EXPECT_EQ(battle->GetEnemyKillAmt("Bat 9"), 1);
    EXPECT_EQ(battle->GetEnemyKillAmt("Bat"), 0) << "a name ending in 9 is compared whole";
}

TEST_F(BattleTalliesTest, CoinsGoToTheWalletAndOtherItemsAreCountedPerCollection) {
    const int coins = slot->coin;
    battle->AddItemCollect(ItemData::SimpleItem("ITEM-10", 25));
    EXPECT_EQ(slot->coin, coins + 25);
    EXPECT_EQ(battle->GetItemCollectAmt("ITEM-10"), 0);
    for (int i = 0; i < 3; ++i) battle->AddItemCollect(ItemData::SimpleItem("ITEM-1", 2));
    EXPECT_EQ(battle->GetItemCollectAmt("ITEM-1"), 3);
    ASSERT_EQ(slot->collectedItems.size(), 1u);
    EXPECT_EQ(slot->collectedItems[0]->quantity, 6);
}

TEST_F(BattleTalliesTest, EquippingTakesOffWhatTheSlotAndTheHandsHeld) {
    std::shared_ptr<ItemData> items = init->curItemData();
    const std::string sword = items->GetArmourByName("Squire Sword")->id;
    const std::string shield = items->GetArmourByName("Squire Buckler")->id;
    const std::string twin = items->GetArmourByName("Twin Fang Greatsword")->id;
    const std::string novice = items->GetArmourByName("Novice's Sword")->id;
    for (const std::string& id : {sword, shield, twin, novice})
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1), false, false);
    bool dual = true;
    inventory->Equip(sword, dual);
    inventory->Equip(shield, dual);
    EXPECT_FALSE(dual);
    inventory->Equip(novice, dual);
    EXPECT_EQ(slot->equipmentIDs, (std::vector<std::string>{shield, novice})) << "one main hand";
    EXPECT_TRUE(inventory->Equip(twin, dual));
    EXPECT_EQ(slot->equipmentIDs, (std::vector<std::string>{twin})) << "both hands freed";
    EXPECT_TRUE(inventory->IsEquipped("Dual Hand"));
    EXPECT_FALSE(inventory->IsEquipped("Main Hand"));
    inventory->Equip("ARMOUR-999", dual);
    EXPECT_EQ(slot->equipmentIDs.size(), 1u) << "an unowned id changes nothing";
}

}  // namespace

namespace {

class BattleHudTimerTest : public BattleFixture {};

TEST_F(BattleHudTimerTest, TheStopwatchShowsMinutesSecondsAndHundredthsWithMinutesWrappingAtAnHour) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    hud->timerLabel = label;
    for (auto [time, shown] : {std::pair{61.257f, "01:01:25"}, std::pair{3600.0f, "00:00:00"},
                               std::pair{0.0f, "00:00:00"}, std::pair{599.99f, "09:59:98"}}) {
        hud->UpdateTimer(time);
        EXPECT_EQ(label->text(), shown) << time;
    }
}

}  // namespace
