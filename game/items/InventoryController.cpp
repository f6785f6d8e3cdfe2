#include "game/items/InventoryController.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

namespace {
constexpr const char* kCoinId = "ITEM-10";
constexpr const char* kGemId = "ITEM-26";

ItemData::ItemPtr CatalogueEntry(std::string_view id) {
    InitController* init = InitController::Instance();
    std::shared_ptr<ItemData> catalogue = init ? init->curItemData() : nullptr;
    return catalogue ? catalogue->GetItemAll(id) : nullptr;
}
}  // namespace

InventoryController::StackPtr InventoryController::GetItemInInventory(std::string_view itemID) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return nullptr;
    for (const StackPtr& stack : slot->inventory)
        if (stack && stack->id == itemID) return stack;
    return nullptr;
}

std::vector<InventoryController::StackPtr> InventoryController::GetArmours() const {
    std::vector<StackPtr> armours;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return armours;
    for (const StackPtr& stack : slot->inventory) {
        if (!stack) continue;
        ItemData::ItemPtr entry = CatalogueEntry(stack->id);
        if (entry && entry->isArmour()) armours.push_back(stack);
    }
    return armours;
}

InventoryController::StackPtr InventoryController::GetItem(std::string_view id, bool skipMaxOut) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return nullptr;
    if (id == kCoinId) return std::make_shared<ItemData::SimpleItem>(kCoinId, slot->coin);
    if (id == kGemId) return std::make_shared<ItemData::SimpleItem>(kGemId, slot->gem);
    StackPtr full;
    for (const StackPtr& stack : slot->inventory) {
        if (!stack || stack->id != id) continue;
        ItemData::ItemPtr entry = CatalogueEntry(id);
        if (!entry || entry->maxQuantity <= 0 || stack->quantity < entry->maxQuantity) return stack;
        if (!full) full = stack;
    }
    return skipMaxOut ? nullptr : full;
}

bool InventoryController::IsCurrency(const ItemData::SimpleItem& item) {
    ItemData::ItemPtr entry = CatalogueEntry(item.id);
    return entry && (entry->name == "Coin" || entry->name == "Gem");
}

bool InventoryController::Add(StackPtr item, bool setNewlyAdded, bool /*showAcquired*/) {
    // The acquired toast comes with the item screens; without it a gift shows in the inventory.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!slot || !item) return true;
    ItemData::ItemPtr entry = CatalogueEntry(item->id);
    const std::string name = entry ? entry->name : std::string();
    StackPtr receiving = GetItem(item->id, true);
    if (name == "Coin") {
        if (main) main->AddCoin(item->quantity);
    } else if (name == "Gem") {
        if (main) main->AddGem(item->quantity, "");
    } else if (receiving) {
        receiving->quantity = engine::SatAdd(receiving->quantity, item->quantity);
        slot->totalItemCollected = engine::SatAdd(slot->totalItemCollected, item->quantity);
    } else {
        slot->inventory.push_back(item);
    }
    if (std::find(slot->itemTypes.begin(), slot->itemTypes.end(), item->id) != slot->itemTypes.end())
        return true;
    if (setNewlyAdded && entry && !entry->armourCode.empty()) newlyAddedItems.push_back(item->id);
    slot->itemTypes.push_back(item->id);
    return true;
}
