// What wearing a piece does to the knight figures' looks, read from the appearance controller's
// record of each section.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "game/battle/ArmourController.h"

namespace {

using EquipLooks = inventory_fixture::InventoryFixture;

TEST_F(EquipLooks, WornPiecesDressTheFiguresAndInTownStayOnUntilRedressed) {
    auto* figure =
        engine::GameObject::Create("Figure", knight->gameObject())->AddComponent<ArmourController>();
    Give("SW-1", 1, 1);
    Wear("SW-1");
    const ArmourController::Section* hand = figure->GetSection("Main_Hand");
    EXPECT_EQ(hand->id, "SW-1");
    EXPECT_EQ(hand->tier, 2);
    EXPECT_EQ(hand->level, 2);  // item level + 1
    ASSERT_TRUE(inventory->weaponAilments.has_value());
    EXPECT_TRUE(inventory->weaponAilments->empty());

    inventory->UnequipItem(inventory->GetItemInInventory("SW-1"), nullptr);
    EXPECT_FALSE(inventory->weaponAilments.has_value());
    EXPECT_EQ(hand->id, "SW-1");  // the town's screens redress after an equip

    main->setCurState(MainController::State::BATTLE);  // in a battle the look goes at once
    Wear("SW-1");
    inventory->UnequipItem(inventory->GetItemInInventory("SW-1"), nullptr);
    EXPECT_EQ(hand->id, "DEF");
    EXPECT_EQ(hand->level, 1);
}

}  // namespace
