// Equipping by catalogue slot and taking in a route's loot.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/battle/BattleController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"

namespace {
ItemData::ItemPtr Entry(std::string_view id) {
    InitController* init = InitController::Instance();
    std::shared_ptr<ItemData> catalogue = init ? init->curItemData() : nullptr;
    return catalogue ? catalogue->GetItemAll(id) : nullptr;
}

bool IsHand(const ItemData::Item& item) {
    return item.isMainHand() || item.isOffHand();
}
}  // namespace

void InventoryController::Equip(const std::string& id, bool& dualIsOn) {
    dualIsOn = false;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    ItemData::ItemPtr entry = Entry(id);
    if (!slot || !entry || !entry->isArmour() || !GetItemInInventory(id)) {
        engine::Log::Warningf("Equip: {} is not an owned piece of equipment", id);
        return;
    }
    dualIsOn = entry->isDualHand();
    std::erase_if(slot->equipmentIDs, [&](const std::string& worn) {
        ItemData::ItemPtr w = Entry(worn);
        if (!w) return true;
        if (w->armourCode == entry->armourCode) return true;
        // Both hands hold a dual-hand piece.
        return (entry->isDualHand() && IsHand(*w)) || (IsHand(*entry) && w->isDualHand());
    });
    slot->equipmentIDs.push_back(id);
}

bool InventoryController::IsEquipped(std::string_view slotName) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return false;
    return std::any_of(slot->equipmentIDs.begin(), slot->equipmentIDs.end(), [&](const std::string& worn) {
        ItemData::ItemPtr w = Entry(worn);
        return w && w->armourCode == slotName;
    });
}

void InventoryController::CheckCollectedItems() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    // Taken out first: Add may touch the slot's lists.
    auto collected = std::move(slot->collectedItems);
    slot->collectedItems.clear();
    for (auto& stack : collected)
        if (stack) Add(stack, true, false);
    BattleController* battle = BattleController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    if (battle && main) main->AddCoin(battle->collectedCoin);
}
