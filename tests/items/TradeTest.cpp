// Requirement tests and payment, trades at and below the balance, upgrades, the two upgrade
// indicators and the gem prices of requirement lists.
#include <gtest/gtest.h>

#include <functional>

#include "InventoryFixture.h"
#include "engine/core/GameObject.h"
#include "game/battle/UICheckpointUpgrade.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/PotionSave.h"
#include "playerdata/SaveFixtures.h"

namespace {

using inventory_fixture::InventoryFixture;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;
using Reqs = InventoryController::Reqs;

class Trades : public InventoryFixture {
  protected:
    /// A recipe for 2 ore: 30 coins and 4 herbs in the group in force.
    ItemData::CraftPtr Recipe() {
        // A new recipe on each call, so a test can replace the rows without touching another's.
        auto craft = std::make_shared<ItemData::ItemCraft>();
        craft->specialID = "CRAFT-ORE";
        craft->itemId = "ITEM-2";
        craft->quantity = 2;
        craft->craftReqs = {Req(T::coin, "ITEM-10", 30), Req(T::item, "ITEM-1", 4)};
        return craft;
    }
    // A stack that is used up leaves the inventory altogether, so a missing stack reads as 0.
    int Ore() {
        auto stack = inventory->GetItemInInventory("ITEM-2");
        return stack ? stack->quantity : 0;
    }
};

TEST_F(Trades, RequirementRows) {
    // The balances lie exactly on the edge of the cases: 30 coins, 5 gems and 4 herbs each pass at
    // their own number and fail at one more. A list without rows counts as not met, so an entry
    // without a price is not a free one.
    slot->coin = 30;
    slot->gem = 5;
    Give("ITEM-1", 4);
    struct Case {
        const char* what;
        Reqs reqs;
        bool met;
    } cases[] = {
        {"no rows", {}, false},
        {"exact coins and herbs", {Req(T::coin, "ITEM-10", 30), Req(T::item, "ITEM-1", 4)}, true},
        {"one coin short", {Req(T::coin, "ITEM-10", 31)}, false},
        {"one herb short", {Req(T::item, "ITEM-1", 5)}, false},
        {"quantity 0 of an item not owned", {Req(T::item, "ITEM-2", 0)}, true},
        {"gems by the item's name", {Req(T::item, "ITEM-26", 5)}, true},
        {"a gem short", {Req(T::item, "ITEM-26", 6)}, false},
        {"a store price the wallet cannot cover", {Req(T::IAP, "", 1)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(inventory->RequirementsAreMet(c.reqs), c.met) << c.what;
}

TEST_F(Trades, TradingAtTheExactBalanceSucceedsAndOneShortChangesNothing) {
    auto craft = Recipe();
    slot->coin = 30;
    Give("ITEM-1", 3);
    // The flags ask for payment in gems and for a purchase without a test. The two -1 values leave
    // the gem price and the quantity to the recipe, which here means 30 coins, 4 herbs and 2 ore.
    // The coins would suffice, yet they stay: all rows are tested before one is paid.
    EXPECT_FALSE(inventory->Trade(craft, false, false, -1, -1));  // a herb short
    EXPECT_EQ(slot->coin, 30);
    EXPECT_EQ(Ore(), 0);
    Give("ITEM-1", 1);
    EXPECT_TRUE(inventory->Trade(craft, false, false, -1, -1));
    EXPECT_EQ(slot->coin, 0);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-1"), nullptr);
    EXPECT_EQ(Ore(), 2);

    slot->gem = 9;
    EXPECT_FALSE(inventory->Trade(craft, true, false, 10, 5));
    EXPECT_EQ(slot->gem, 9);
    slot->gem = 10;
    // The herbs and coins are gone by now, so this passes on the 10 gems alone. The 5 replaces the
    // recipe's quantity of 2 and brings the ore from 2 to 7.
    EXPECT_TRUE(inventory->Trade(craft, true, false, 10, 5));  // gems pay instead of the rows
    EXPECT_EQ(slot->gem, 0);
    EXPECT_EQ(Ore(), 7);

    const std::vector<InventoryController::StackPtr> loots = {
        std::make_shared<ItemData::SimpleItem>("ITEM-1", 2)};
    slot->gem = 3;
    EXPECT_FALSE(inventory->TreasureTrade(craft, loots, true, 4));
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-1"), nullptr);
    // A chest hands over the stacks passed in and not what the recipe makes, so the herbs go up by
    // 2 for the 3 gems.
    EXPECT_TRUE(inventory->TreasureTrade(craft, loots, true, 3));
    EXPECT_EQ(slot->gem, 0);
    EXPECT_EQ(inventory->GetItemInInventory("ITEM-1")->quantity, 2);
}

TEST_F(Trades, APaymentWithoutATestTakesTheWalletOnlyToZeroAndNeverPaysStoreRows) {
    auto craft = Recipe();
    // The rows ask for 30 coins against 12 and 8 gems against 5. Each payment stops at zero and
    // does not leave a debt; the store row takes nothing.
    craft->craftReqs = {Req(T::coin, "ITEM-10", 30), Req(T::item, "ITEM-26", 8), Req(T::IAP, "ITEM-26", 1)};
    slot->coin = 12;
    slot->gem = 5;
    // A completed store purchase grants its entry without a test.
    EXPECT_TRUE(inventory->Trade(craft, false, true, -1, -1));
    EXPECT_EQ(slot->coin, 0);
    EXPECT_EQ(slot->gem, 0);
    EXPECT_EQ(Ore(), 2);

    // Upgrading pays without a test too.
    auto sword = Give("SW-1", 1);
    // This step costs 40 coins, as the next test shows, and goes through with 10. Whoever calls
    // UpgradeItem therefore has to test the price first.
    slot->coin = 10;
    bool upgraded = false;
    inventory->UpgradeItem(sword, upgraded);
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(slot->coin, 0);
}

TEST_F(Trades, UpgradingAWornPieceMovesItsBonusToTheNextLevelAndTheTopLevelStops) {
    for (const char* id : {"SH-1", "HD-1", "BD-1"}) Give(id, 1);
    auto sword = Give("SW-1", 1);
    for (const char* id : {"SW-1", "SH-1", "HD-1", "BD-1"}) Wear(id);
    ASSERT_EQ(Plus("Attack"), 16.0f);
    ASSERT_EQ(Plus("Max HP"), 30.0f);
    // Exactly the price of both steps: 40 for level 1, which leaves 80, and those 80 for level 2.
    slot->coin = 120;
    Give("ITEM-1", 9);
    EXPECT_TRUE(inventory->HasItemToUpgrade());

    bool upgraded = false;
    inventory->UpgradeItem(sword, upgraded);
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(sword->itemLevel, 1);
    EXPECT_EQ(Plus("Attack"), 17.0f);
    EXPECT_EQ(Plus("Max HP"), 30.0f);  // the set stays complete across the re-wear
    EXPECT_EQ(slot->coin, 80);
    inventory->UpgradeItem(sword, upgraded);
    EXPECT_EQ(sword->itemLevel, 2);
    ASSERT_TRUE(inventory->weaponAilments.has_value());
    EXPECT_EQ(inventory->weaponAilments->size(), 1u);  // the top level stuns
    EXPECT_EQ(slot->coin, 0);

    slot->coin = 500;
    inventory->UpgradeItem(sword, upgraded);
    // The flag is still true from the step before, so a refused upgrade has to write false itself
    // and not merely leave the flag alone.
    EXPECT_FALSE(upgraded);
    EXPECT_EQ(sword->itemLevel, 2);
    EXPECT_EQ(slot->coin, 500);
    EXPECT_FALSE(inventory->HasItemToUpgrade());  // the other pieces' next levels cost herbs
}

TEST_F(Trades, ThePotionIndicatorPassesOverACooldownIngredientWhileTheCooldownIsShort) {
    init->_curGameData = save_fixtures::Catalogue();
    // The herb is of tier 2, so the world has to admit that tier before it can count as an
    // ingredient.
    init->CurGameData()->worlds[0]->maxTier = 2;
    ItemData::ItemPtr potion = init->curItemData()->GetArmour("PT-1");
    potion->potionSetting.baseCooldown = 3.0f;
    potion->potionSetting.baseHealExp = 40.0f;
    ItemData::Item::UpgradeByItem cooldown, healing;
    cooldown.itemID = healing.itemID = "ITEM-1";  // the herb is of tier 2
    cooldown.affectCooldown = true;
    cooldown.expAmount = 100.0f;
    healing.affectHealing = true;
    healing.expAmount = 10.0f;
    // The order sets the index that the indicator reports: 0 for the cooldown entry, 1 for the
    // healing entry. Both use the same herb, so an answer of 1 shows that the first was passed
    // over and not that it lacked material.
    potion->upgradeByItems = {cooldown, healing};
    Give("PT-1", 1);
    Wear("PT-1");
    Give("ITEM-1", 3);
    EXPECT_FALSE(inventory->HasItemToUpgradePotion());  // 30 of 40
    // With no ingredient to offer, the index reads -1.
    EXPECT_EQ(inventory->hasAlchemyMatIndex, -1);
    Give("ITEM-1", 1);
    EXPECT_TRUE(inventory->HasItemToUpgradePotion());
    // Four herbs at 10 points each reach the 40 that the healing track needs.
    EXPECT_EQ(inventory->hasAlchemyMatIndex, 1);
}

TEST_F(Trades, GemPricesOfRowsAndLists) {
    // The product is 12000 coins, and 100 coins make one gem, hence 120. A part of a gem is
    // charged as a whole one: 5001 coins cost 51.
    EXPECT_EQ(inventory->GetItemGemValue(Req(T::item, "ITEM-1", 3)), 120);  // 200 x 10 x 2 x 3 coins
    EXPECT_EQ(inventory->GetItemGemValue(Req(T::coin, "ITEM-10", 5000)), 50);
    EXPECT_EQ(inventory->GetItemGemValue(Req(T::coin, "ITEM-10", 5001)), 51);
    EXPECT_EQ(inventory->GetItemGemValue(Req(T::IAP, "ITEM-26", 9)), 0);
    EXPECT_EQ(InventoryController::GetItemGemValue(ItemData::SimpleItem("ITEM-10", 250)), 3);

    // A list's total (coins worth total x 100) against its discounted price.
    const std::pair<int, int> worked[] = {{100, 100},  {301, 250},   {600, 499},   {700, 500},   {1000, 714},
                                          {1500, 937}, {2800, 1400}, {7800, 2600}, {10000, 3333}};
    for (const auto& [total, price] : worked) {
        // At 100 coins to the gem, this single row is worth exactly total gems. The discount
        // divides by a value that grows with the tier and drops the fraction: 1000 / 1.4 gives
        // 714, 1500 / 1.6 gives 937. From 7800 on the divisor is 3, so 10000 gives 3333.
        const Reqs reqs = {Req(T::coin, "ITEM-10", total * 100)};
        EXPECT_EQ(inventory->GetTotalGemValue(reqs, true), price) << total;
        EXPECT_EQ(inventory->GetTotalGemValue(reqs, false), total) << total;
    }

    // A lone gem row is never discounted; beside another row it is.
    const Reqs gems = {Req(T::item, "ITEM-26", 700)};  // 4 x 50 x 1 x 700 coins = 1400 gems
    EXPECT_EQ(inventory->GetTotalGemValue(gems, true), 1400);
    // The extra 100 coins add one gem, and with a second row the list falls under the discount:
    // 1401 lies between 1000 and 1500, where the divisor is 1.6.
    const Reqs both = {Req(T::item, "ITEM-26", 700), Req(T::coin, "ITEM-10", 100)};
    EXPECT_EQ(inventory->GetTotalGemValue(both, true), 875);  // 1401 / 1.6
}

TEST_F(Trades, DiscountTables) {
    const int thresholds[] = {100, 300, 600, 1000, 1500, 2100, 2800, 3600, 4500, 5500, 6600, 7800, 9100};
    for (int level = 0; level < 13; ++level)
        EXPECT_EQ(InventoryController::GetGemDiscount(level), thresholds[level]);
    // A level below the table gives the first threshold.
    EXPECT_EQ(InventoryController::GetGemDiscount(-3), 100);
    // A threshold belongs to the tier it closes: 100 is still tier 0 and 101 is tier 1. In the
    // same way 7801 is the first total past 7800 and lands in tier 12.
    EXPECT_EQ(InventoryController::GetGemDiscountTier(100), 0);
    EXPECT_EQ(InventoryController::GetGemDiscountTier(101), 1);
    EXPECT_EQ(InventoryController::GetGemDiscountTier(7801), 12);
    // A level far past the table stays at the largest divisor, 3. In the next lines an unknown
    // item type and an unlisted rarity both count as 1, so they leave a product unchanged.
    EXPECT_EQ(InventoryController::GetDiscountValue(40), 3.0f);
    EXPECT_EQ(InventoryController::GetBaseValueByItemType("HERB"), 200);
    EXPECT_EQ(InventoryController::GetBaseValueByItemType(""), 1);
    EXPECT_EQ(InventoryController::GetValueByRarity(7), 1);
}

// The wallet itself is unfloored, so each spending path must refuse on its own: one short of the
// price, nothing is taken and nothing is given.
TEST_F(Trades, EverySpendingPathOneShortKeepsTheBalance) {
    auto* screen = engine::GameObject::Create("Checkpoint Screen")->AddComponent<UICheckpointUpgrade>();
    const std::vector<InventoryController::StackPtr> loots = {
        std::make_shared<ItemData::SimpleItem>("ITEM-2", 1)};
    struct Case {
        const char* path;
        int coins, gems;
        std::function<void()> spend;
    } cases[] = {
        {"a trade in coins", 29, 0, [&] { inventory->Trade(Recipe(), false, false, -1, -1); }},
        {"a trade in gems", 0, 9, [&] { inventory->Trade(Recipe(), true, false, 10, -1); }},
        {"a chest bought with gems", 0, 3, [&] { inventory->TreasureTrade(Recipe(), loots, true, 4); }},
        {"the checkpoint's buff", 99, 0,
         [&] {
             screen->buffUpCost = 100;
             screen->OnBtn_BuffUp();
         }},
    };
    // Four herbs meet the herb row in full, so the trade in coins can fail on nothing but the
    // missing coin.
    Give("ITEM-1", 4);
    for (const Case& c : cases) {
        // Both balances are set afresh for each case, one below the price: 29 of 30 coins, 9 of 10
        // gems, 3 of 4 gems, 99 of 100 coins.
        slot->coin = c.coins;
        slot->gem = c.gems;
        c.spend();
        EXPECT_EQ(slot->coin, c.coins) << c.path;
        EXPECT_EQ(slot->gem, c.gems) << c.path;
        // The chest's stack is ore as well, so this one count covers what the recipe makes and
        // what the chest gives.
        EXPECT_EQ(Ore(), 0) << c.path;
    }
}

// A price below zero is a content fault; paying it would hand the player money.
TEST_F(Trades, APriceBelowZeroNeverPaysOut) {
    auto* screen = engine::GameObject::Create("Checkpoint Screen")->AddComponent<UICheckpointUpgrade>();
    auto craft = Recipe();
    // Simply subtracting this price would add 100 coins. The gem cases pass -1 as their price,
    // which has it worked out from this same row.
    craft->craftReqs = {Req(T::coin, "ITEM-10", -100)};
    const std::vector<InventoryController::StackPtr> loots = {
        std::make_shared<ItemData::SimpleItem>("ITEM-2", 1)};
    struct Case {
        const char* path;
        std::function<void()> spend;
    } cases[] = {
        {"a trade in coins", [&] { inventory->Trade(craft, false, false, -1, -1); }},
        {"a trade at the rows' gem price", [&] { inventory->Trade(craft, true, false, -1, -1); }},
        {"a chest paid by its rows", [&] { inventory->TreasureTrade(craft, loots, false, -1); }},
        {"a chest at the rows' gem price", [&] { inventory->TreasureTrade(craft, loots, true, -1); }},
        {"the checkpoint's buff",
         [&] {
             screen->buffUpCost = -100;
             screen->OnBtn_BuffUp();
         }},
    };
    for (const Case& c : cases) {
        // Small balances above zero show a change in either direction: a payout would raise them,
        // and a payment cut off at zero would empty them.
        slot->coin = 5;
        slot->gem = 5;
        c.spend();
        EXPECT_EQ(slot->coin, 5) << c.path;
        EXPECT_EQ(slot->gem, 5) << c.path;
    }
}

}  // namespace
