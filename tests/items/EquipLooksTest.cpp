// What wearing a piece does to the knight figures' looks, read from the region names of the
// figure's main-hand section.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "engine/skeleton/RegionAttacher.h"
#include "game/battle/ArmourController.h"

namespace {

using EquipLooks = inventory_fixture::InventoryFixture;

TEST_F(EquipLooks, WornPiecesDressTheFiguresAndInTownStayOnUntilRedressed) {
    engine::GameObject* figureObject = engine::GameObject::Create("Figure", knight->gameObject());
    auto* figure = figureObject->AddComponent<ArmourController>();
    auto* hand =
        engine::GameObject::Create("Main_Hand", figureObject)->AddComponent<engine::RegionAttacher>();
    hand->setSectionName("Main_Hand");
    hand->attachments() = {{"weapon", "MH000_T1_blade_1"}};
    figure->atlasHandlers = {AtlasHandler(hand)};
    figure->defaultAsset.id = AtlasHandler::DEFAULT_ID;
    AtlasHandler::Asset sword;
    sword.id = "SW-1";
    sword.tier = 2;
    figure->atlasHandlers[0].assets = {sword};
    const std::string& region = hand->attachments()[0].region;

    Give("SW-1", 1, 1);
    Wear("SW-1");
    EXPECT_EQ(region, "SW-1_T2_blade_2");  // tier 2 at the item level + 1
    ASSERT_TRUE(inventory->weaponAilments.has_value());
    EXPECT_TRUE(inventory->weaponAilments->empty());

    inventory->UnequipItem(inventory->GetItemInInventory("SW-1"), nullptr);
    EXPECT_FALSE(inventory->weaponAilments.has_value());
    EXPECT_EQ(region, "SW-1_T2_blade_2");  // the town's screens redress after an equip

    main->setCurState(MainController::State::BATTLE);  // in a battle the look goes at once
    Wear("SW-1");
    inventory->UnequipItem(inventory->GetItemInInventory("SW-1"), nullptr);
    EXPECT_EQ(region, "MH000_T1_blade_1");
}

}  // namespace
