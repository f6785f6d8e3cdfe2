// The inventory's stack rules, the wallet items, spending, the slot rules of equipment with their
// bonuses and looks, the set bonus, and the end-of-route loot.
#include <gtest/gtest.h>

#include <limits>

#include "InventoryFixture.h"
#include "game/battle/UIResult_Others.h"
#include "game/quests/AchievementManager.h"

namespace {

using inventory_fixture::InventoryFixture;
using StackPtr = InventoryController::StackPtr;

class InventoryRules : public InventoryFixture {
  protected:
    ItemData::ItemPtr Entry(const char* id) { return init->curItemData()->GetItemAll(id); }
    std::size_t Stacks(const char* id) { return inventory->GetItems(id).size(); }
};

TEST_F(InventoryRules, ALimitedIdOverfillsOneStackThenStartsAnotherWhichGivesFirst) {
    StackPtr first = Give("ITEM-1", 8);
    Give("ITEM-1", 5);  // never split: the stack holds more than its limit
    EXPECT_EQ(first->quantity, 13);
    inventory->Add(Entry("ITEM-1"), false);  // the full stack takes no more
    ASSERT_EQ(Stacks("ITEM-1"), 2u);
    EXPECT_EQ(inventory->GetItem("ITEM-1", false)->quantity, 1);
    EXPECT_EQ(inventory->GetItem("ITEM-1", true), inventory->GetItems("ITEM-1")[1]);

    for (int i = 0; i < 3; ++i) Give("ITEM-2", 400);  // unlimited: always one stack
    EXPECT_EQ(Stacks("ITEM-2"), 1u);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-2")->quantity, 1200);
}

TEST_F(InventoryRules, WalletItemsGoToTheBalancesAndNeverBecomeStacks) {
    slot->coin = 100;
    slot->gem = 7;
    const int collected = slot->totalItemCollected;
    inventory->Add(Entry("ITEM-10"), false);
    Give("ITEM-10", 250);
    inventory->Add(Entry("ITEM-26"), false);
    Give("ITEM-26", 3);
    EXPECT_EQ(slot->coin, 351);
    EXPECT_EQ(slot->gem, 11);
    EXPECT_TRUE(slot->inventory.empty());
    EXPECT_EQ(slot->totalItemCollected, collected);
    // The balance records the lookup hands out are not in the list.
    EXPECT_EQ(inventory->GetItem("ITEM-10", false)->quantity, 351);
    inventory->Remove("ITEM-26");
    EXPECT_EQ(slot->gem, 11);

    slot->coin = std::numeric_limits<int>::max() - 1;
    Give("ITEM-10", 5);
    EXPECT_EQ(slot->coin, std::numeric_limits<int>::max());
}

TEST_F(InventoryRules, OnlyAUnitAddedToAnOwnedStackCountsAsCollectedLoot) {
    auto* achievements = root->AddComponent<AchievementManager>();
    auto model = std::make_shared<AchievementModel>();
    model->achievementName = "loot_1";
    model->groupName = "loot";
    model->type = AchievementType::Accumulative;
    model->achievementGoalCount = 10.0f;
    achievements->achievements = {{"loot_1", model}};

    inventory->Add(Entry("ITEM-1"), false);  // a new stack of 1
    EXPECT_EQ(slot->totalItemCollected, 0);
    EXPECT_EQ(model->achievementCount, 0.0f);
    inventory->Add(Entry("ITEM-1"), false);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-1")->quantity, 2);
    EXPECT_EQ(slot->totalItemCollected, 1);
    EXPECT_EQ(model->achievementCount, 1.0f);
    Give("ITEM-1", 4);  // a whole record adds to the total but is no loot report
    EXPECT_EQ(slot->totalItemCollected, 5);
    EXPECT_EQ(model->achievementCount, 1.0f);

    StackPtr big = Give("ITEM-2", std::numeric_limits<int>::max() - 1);
    Give("ITEM-2", 10);
    EXPECT_EQ(big->quantity, std::numeric_limits<int>::max());
}

TEST_F(InventoryRules, AGivenRecordIsStoredAsACopy) {
    auto roll = std::make_shared<ItemData::SimpleItem>("ITEM-2", 3);
    inventory->Add(roll, false, false);
    inventory->Add(roll, false, false);  // the same roll given twice
    roll->fromTB = true;
    roll->quantity = 99;
    StackPtr stack = inventory->GetItemInInventory("ITEM-2");
    ASSERT_NE(stack, roll);
    EXPECT_EQ(stack->quantity, 6);
    EXPECT_FALSE(stack->fromTB);
    EXPECT_FALSE(inventory->HasItemInInventory(roll));
}

TEST_F(InventoryRules, NewEquipmentIsListedOnceEvenWhenRegainedAfterItWasUsedUp) {
    inventory->Add(std::make_shared<ItemData::SimpleItem>("SW-1", 1), true, false);
    inventory->Add(std::make_shared<ItemData::SimpleItem>("ITEM-1", 1), true, false);  // no equipment
    inventory->Use("SW-1", 1);
    EXPECT_EQ(Stacks("SW-1"), 0u);
    inventory->Add(Entry("SW-1"), true);
    EXPECT_EQ(inventory->newlyAddedItems, std::vector<std::string>{"SW-1"});
    EXPECT_EQ(slot->itemTypes, (std::vector<std::string>{"SW-1", "ITEM-1"}));
}

TEST_F(InventoryRules, SpendingTakesFromOneStackTheGemBalanceOrTheRouteLoot) {
    StackPtr first = Give("ITEM-1", 5);
    inventory->Add(Entry("ITEM-1"), false);
    Give("ITEM-1", 5);  // first is 6, then full at 11 with the second; a second stack starts
    ASSERT_EQ(first->quantity, 11);
    inventory->Add(Entry("ITEM-1"), false);
    ASSERT_EQ(Stacks("ITEM-1"), 2u);
    inventory->Use(first, 20);  // only this stack pays; the shortfall is not carried
    EXPECT_EQ(Stacks("ITEM-1"), 1u);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-1")->quantity, 1);

    slot->gem = 50;
    const int spent = slot->gemUseHistory[0];
    inventory->Use("ITEM-26", 30);
    EXPECT_EQ(slot->gem, 20);
    EXPECT_EQ(slot->gemUseHistory[0], spent + 30);

    slot->collectedItems = {std::make_shared<ItemData::SimpleItem>("ITEM-2", 3),
                            std::make_shared<ItemData::SimpleItem>("ITEM-2", 1)};
    inventory->Use("ITEM-2", 1);  // not owned: the first loot record goes, whatever it holds
    ASSERT_EQ(slot->collectedItems.size(), 1u);
    EXPECT_EQ(slot->collectedItems[0]->quantity, 1);

    // A consumable's bonuses take effect as it is used.
    Give("ITEM-11", 2);
    inventory->Use("ITEM-11", 1);
    EXPECT_EQ(Plus("Attack"), 2.0f);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-11")->quantity, 1);
}

TEST_F(InventoryRules, ADualHandWeaponExcludesBothHands) {
    for (const char* id : {"DH-1", "DH-2", "SW-1", "SH-1"}) Give(id, 1);
    bool dual = true;
    EXPECT_TRUE(inventory->Equip(StackPtr(), dual));  // nothing to wear is no failure
    EXPECT_FALSE(dual);

    ASSERT_TRUE(Wear("DH-1"));
    EXPECT_FALSE(inventory->Equip("SH-1", dual));
    EXPECT_TRUE(dual);
    EXPECT_TRUE(inventory->IsEquippedID("DH-1"));
    EXPECT_FALSE(inventory->IsEquippedID("SH-1"));

    ASSERT_TRUE(Wear("DH-2"));  // another dual-hand weapon replaces the first
    EXPECT_EQ(inventory->equipmentIDs, std::vector<std::string>{"DH-2"});
    ASSERT_TRUE(Wear("SW-1"));  // a main-hand weapon takes it off
    EXPECT_EQ(inventory->equipmentIDs, std::vector<std::string>{"SW-1"});
    ASSERT_TRUE(Wear("SH-1"));
    ASSERT_TRUE(Wear("DH-1"));  // and a dual-hand weapon takes both hands off
    EXPECT_EQ(inventory->equipmentIDs, std::vector<std::string>{"DH-1"});
    EXPECT_EQ(slot->equipmentIDs, std::vector<std::string>{"DH-1"});
    EXPECT_EQ(Plus("Attack"), 4.0f);  // one weapon's bonus, however often the hands changed
}

TEST_F(InventoryRules, TheSetBonusIsAppliedAndWithdrawnOnceASwapWithinTheSetReappliesIt) {
    for (const char* id : {"SW-1", "SH-1", "HD-1", "BD-1", "HD-2"}) Give(id, 1);
    for (const char* id : {"SW-1", "SH-1", "HD-1"}) Wear(id);
    EXPECT_EQ(Plus("Max HP"), 0.0f);
    Wear("BD-1");
    EXPECT_EQ(Plus("Max HP"), 30.0f);
    ASSERT_NE(inventory->GetArmourSetChecklist("Oak Set"), nullptr);
    EXPECT_TRUE(inventory->GetArmourSetChecklist("Oak Set")->statsApplied);
    EXPECT_EQ(knight->oriMovementMtp, knight->charStats()->multiMVSPD);

    Wear("HD-2");  // same set, same slot: off and on again
    EXPECT_EQ(Plus("Max HP"), 30.0f);
    EXPECT_EQ(inventory->equipmentIDs, (std::vector<std::string>{"SW-1", "SH-1", "BD-1", "HD-2"}));

    inventory->UnequipItem(inventory->GetItemInInventory("SH-1"), nullptr);
    EXPECT_EQ(Plus("Max HP"), 0.0f);
    EXPECT_FALSE(inventory->GetArmourSetChecklist("Oak Set")->statsApplied);
    EXPECT_EQ(Plus("Attack"), 12.0f);  // three pieces at level 0
}

TEST_F(InventoryRules, TheRoutesLootAndCoinsMoveIn) {
    auto* panel = engine::GameObject::Create("Result")->AddComponent<UIResult_Others>();
    // The battle counts whole coins, so nothing is rounded on the way in.
    struct Case {
        int collected;
        int gained;
    } cases[] = {{2, 2}, {3, 3}, {0, 0}, {10, 10}};
    for (const Case& c : cases) {
        slot->coin = 0;
        battle->collectedCoin = c.collected;
        inventory->CheckCollectedItems();
        EXPECT_EQ(slot->coin, c.gained) << c.collected;
    }

    battle->collectedCoin = 0;
    slot->collectedItems = {std::make_shared<ItemData::SimpleItem>("ITEM-1", 3),
                            std::make_shared<ItemData::SimpleItem>("SW-1", 1)};
    inventory->CheckCollectedItems();
    EXPECT_TRUE(slot->collectedItems.empty());
    EXPECT_EQ(panel->collectedLoots.size(), 2u);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-1")->quantity, 3);
    EXPECT_EQ(inventory->newlyAddedItems, std::vector<std::string>{"SW-1"});
}

}  // namespace
