// Stacks, queries, giving and spending. Equipment is in InventoryControllerEquip.cpp, trades and
// prices in InventoryControllerTrade.cpp.
#include "game/items/InventoryController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/battle/PlayerController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryCatalogue.h"
#include "game/items/UIItemAcquired.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"

using inventory_detail::Catalogue;
using inventory_detail::CatalogueEntry;

namespace {
using StackPtr = InventoryController::StackPtr;
using Stacks = InventoryController::Stacks;

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Without an achievement manager the count is dropped, not kept for later.
void CountLoot(float count) {
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->AddAchievementCountByGroup("loot", count);
}

// Walks the live slot's inventory in list order and skips null entries. The result holds the same
// stack pointers as the save, so changing a returned stack changes the inventory itself; only the
// list is a copy. No slot gives an empty list, the same as no match.
template <class Pred>
Stacks Filter(Pred pred) {
    Stacks out;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return out;
    for (const StackPtr& stack : slot->inventory)
        if (stack && pred(*stack)) out.push_back(stack);
    return out;
}
}  // namespace

namespace inventory_detail {
std::shared_ptr<ItemData> Catalogue() {
    return CachedObject::ITEM_DATA();
}

// Null covers two cases that callers cannot tell apart: no catalogue is loaded yet, or the id is
// unknown.
ItemData::ItemPtr CatalogueEntry(std::string_view id, bool useItem, bool useArmour) {
    std::shared_ptr<ItemData> catalogue = Catalogue();
    return catalogue ? catalogue->GetItemAll(id, useItem, useArmour) : nullptr;
}
}  // namespace inventory_detail

// ---------------------------------------------------------------- queries

InventoryController::Stacks* InventoryController::storage() const {
    // The raw pointer does not keep the slot alive, because the shared pointer is released on
    // return. Fetch it again after anything that may replace the slot.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return slot ? &slot->inventory : nullptr;
}

// Looks ids up among the catalogue's items only, so equipment and ids the catalogue does not know
// drop out. An empty result becomes nullopt, so a returned list has at least one stack.
std::optional<InventoryController::Stacks> InventoryController::items() const {
    Stacks out =
        Filter([](const ItemData::SimpleItem& s) { return CatalogueEntry(s.id, true, false) != nullptr; });
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<InventoryController::Stacks> InventoryController::armours() const {
    Stacks out = GetArmours();
    if (out.empty()) return std::nullopt;
    return out;
}

// Takes a position in the whole inventory, not in a filtered list. Null means no slot, a position
// out of range, or a null entry stored there.
StackPtr InventoryController::GetItem(int index) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot || index < 0 || static_cast<std::size_t>(index) >= slot->inventory.size()) return nullptr;
    return slot->inventory[static_cast<std::size_t>(index)];
}

// Picks the stack that can still take more. With a maxQuantity of 10 and stacks of 10 and 4, the
// second is returned. With two stacks of 10, skipMaxOut gives null, which tells Add to open a new
// stack, while without it the first full one is returned, which suits spending.
StackPtr InventoryController::GetItem(std::string_view id, bool skipMaxOut) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return nullptr;
    // Balances live in the slot, not in stacks, so a temporary record is built from them. It is
    // non-null even at a balance of 0, and writing to it changes nothing in the save; changes go
    // through AddCoin and AddGem.
    if (id == kCoinId) return std::make_shared<ItemData::SimpleItem>(kCoinId, slot->coin);
    if (id == kGemId) return std::make_shared<ItemData::SimpleItem>(kGemId, slot->gem);
    StackPtr full;
    for (const StackPtr& stack : slot->inventory) {
        if (!stack || stack->id != id) continue;
        // A stack the catalogue does not know is treated as unlimited.
        ItemData::ItemPtr entry = CatalogueEntry(id);
        if (!entry || entry->maxQuantity <= 0 || stack->quantity < entry->maxQuantity) return stack;
        if (!full) full = stack;
    }
    return skipMaxOut ? nullptr : full;
}

// Full stacks are included, and coins and gems get no special record here, unlike GetItem.
Stacks InventoryController::GetItems(std::string_view id) const {
    return Filter([id](const ItemData::SimpleItem& s) { return s.id == id; });
}

// Searches items and then equipment for each stack; GetArmoursByCategory restricts the same test
// to equipment.
Stacks InventoryController::GetItemsByCategory(std::string_view category) const {
    return Filter([category](const ItemData::SimpleItem& s) {
        ItemData::ItemPtr entry = CatalogueEntry(s.id);
        return entry && entry->itemType == category;
    });
}

Stacks InventoryController::GetArmoursByCategory(std::string_view category) const {
    return Filter([category](const ItemData::SimpleItem& s) {
        ItemData::ItemPtr entry = CatalogueEntry(s.id, false, true);
        return entry && entry->itemType == category;
    });
}

Stacks InventoryController::GetArmours() const {
    return Filter([](const ItemData::SimpleItem& s) { return CatalogueEntry(s.id, false, true) != nullptr; });
}

Stacks InventoryController::GetArmours(std::string_view code) const {
    return Filter([code](const ItemData::SimpleItem& s) {
        ItemData::ItemPtr entry = CatalogueEntry(s.id, false, true);
        return entry && entry->armourCode == code;
    });
}

// Gives catalogue definitions, one per held stack, so two stacks of the same id yield the same
// definition twice.
std::vector<ItemData::ItemPtr> InventoryController::GetFullArmours() const {
    std::vector<ItemData::ItemPtr> out;
    for (const StackPtr& stack : GetArmours())
        if (ItemData::ItemPtr entry = CatalogueEntry(stack->id, false, true)) out.push_back(entry);
    return out;
}

// The piece must be held, but the result is its catalogue definition; per-stack values such as
// itemLevel are on the stack from GetItemInInventory.
ItemData::ItemPtr InventoryController::GetArmourByID(std::string_view id) const {
    if (!GetItemInInventory(id)) return nullptr;
    return CatalogueEntry(id, false, true);
}

StackPtr InventoryController::GetItemInInventory(const ItemData::SimpleItem& stack) const {
    return GetItemInInventory(stack.id);
}

// The first stack in list order, whether full or not. Coin and gem ids are looked up like the
// rest, with no record made from the balance.
StackPtr InventoryController::GetItemInInventory(std::string_view itemID) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return nullptr;
    for (const StackPtr& stack : slot->inventory)
        if (stack && stack->id == itemID) return stack;
    return nullptr;
}

// Compares pointers, not ids: a copy of a held stack counts as not held.
bool InventoryController::HasItemInInventory(const StackPtr& stack) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot || !stack) return false;
    return std::find(slot->inventory.begin(), slot->inventory.end(), stack) != slot->inventory.end();
}

StackPtr InventoryController::GetItemFromLoot(std::string_view id) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return nullptr;
    for (const StackPtr& stack : slot->collectedItems)
        if (stack && stack->id == id) return stack;
    return nullptr;
}

bool InventoryController::IsCurrency(const ItemData::SimpleItem& item) {
    ItemData::ItemPtr entry = CatalogueEntry(item.id);
    return entry && (entry->name == "Coin" || entry->name == "Gem");
}

// ---------------------------------------------------------------- giving

bool InventoryController::Add(const ItemData::ItemPtr& item, bool setNewlyAdded) {
    if (!item) return false;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!slot) {
        engine::Log::Warningf("Inventory: no save slot; {} is not given", item->id);
        return false;
    }
    // Null here means either no stack of this id or only full ones; both lead to a new stack
    // below.
    if (StackPtr receiving = GetItem(item->id, true)) {
        if (item->name == "Coin") {
            if (main) main->AddCoin(1);
        } else if (item->name == "Gem") {
            if (main) main->AddGem(1, "");
        } else {
            // Saturating addition stops at the int limit, so a huge stack cannot wrap to a
            // negative quantity.
            receiving->quantity = engine::SatAdd(receiving->quantity, 1);
            slot->totalItemCollected = engine::SatAdd(slot->totalItemCollected, 1);
            CountLoot(1.0f);
        }
    } else {
        slot->inventory.push_back(std::make_shared<ItemData::SimpleItem>(item->Simple(false)));
    }
    if (UIItemAcquired* toast = UIItemAcquired::Instance()) toast->Acquired(*item);
    // itemTypes remembers each id once it has been given, and spending does not remove it. A piece
    // of equipment is therefore flagged as new the first time only, even if it was used up in
    // between.
    if (!Contains(slot->itemTypes, item->id)) {
        if (setNewlyAdded && item->isArmour()) newlyAddedItems.push_back(item->id);
        slot->itemTypes.push_back(item->id);
    }
    // This overload saves after each gift; the stack overload below does not, so its caller
    // decides when to save.
    if (main) main->SaveGame(false, false);
    return true;
}

// Returns true on every path, including a null item or a missing slot, so the result does not tell
// whether something was given.
bool InventoryController::Add(const StackPtr& item, bool setNewlyAdded, bool showAcquired) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!item) return true;
    if (!slot) {
        engine::Log::Warningf("Inventory: no save slot; {} is not given", item->id);
        return true;
    }
    MainController* main = CachedObject::MAIN_GAME();
    ItemData::ItemPtr entry = CatalogueEntry(item->id);
    // An id the catalogue does not know gets an empty name, which matches neither currency, so it
    // is stored as an ordinary stack.
    const std::string name = entry ? entry->name : std::string();
    StackPtr receiving = GetItem(item->id, true);
    if (name == "Coin") {
        if (main) main->AddCoin(item->quantity);
    } else if (name == "Gem") {
        if (main) main->AddGem(item->quantity, "");
    } else if (receiving) {
        // The limit only chooses the stack; the quantity is not split. A stack of 8 with a
        // maxQuantity of 10 that receives 5 holds 13, and the next gift opens a new stack.
        receiving->quantity = engine::SatAdd(receiving->quantity, item->quantity);
        slot->totalItemCollected = engine::SatAdd(slot->totalItemCollected, item->quantity);
    } else {
        // A copy: the giver may go on marking its own record (a box roll given twice, fromTB).
        slot->inventory.push_back(std::make_shared<ItemData::SimpleItem>(*item));
    }
    if (showAcquired)
        if (UIItemAcquired* toast = UIItemAcquired::Instance()) toast->Acquired(*item);
    if (Contains(slot->itemTypes, item->id)) return true;
    if (setNewlyAdded && entry && entry->isArmour()) newlyAddedItems.push_back(item->id);
    slot->itemTypes.push_back(item->id);
    return true;
}

// ---------------------------------------------------------------- spending

void InventoryController::Use(std::string_view id, int quantity) {
    // Tries three sources in order: the gem balance, a held stack, then the collected loot. Coins
    // go through the second, since GetItem returns a record for them and the stack overload turns
    // it into a payment.
    ItemData::ItemPtr entry = CatalogueEntry(id);
    if (entry && entry->name.find("Gem") != std::string::npos) {
        // Records what was really paid, so a shortfall is not counted as gems used.
        const int paid = PayGems(quantity);
        if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT())
            slot->CountGemUse(SaveSlot::GemUseLocation::GENERAL, paid);
        return;
    }
    if (StackPtr stack = GetItem(id, false)) {
        Use(stack, quantity);
        return;
    }
    UseFromLoot(id);
}

void InventoryController::Use(const StackPtr& stack, int quantity) {
    if (!stack) return;
    ItemData::ItemPtr entry = CatalogueEntry(stack->id);
    // Currency must be settled before the inventory search, because a record made from a balance
    // is not in the list and would be turned away there.
    if (entry && entry->name.find("Gem") != std::string::npos) {
        PayGems(quantity);
        return;
    }
    if (entry && entry->name.find("Coin") != std::string::npos) {
        PayCoins(quantity);
        return;
    }
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    // Membership is checked before the bonuses are applied, so a stack that is not held gives no
    // effect.
    auto at = std::find(slot->inventory.begin(), slot->inventory.end(), stack);
    if (at == slot->inventory.end()) return;
    if (entry) {
        // A consumable's bonuses take effect as it is used; materials carry none.
        ItemData::Item::Upgrade* upgrade = entry->GetUpgrade(stack->itemLevel);
        PlayerController* player = PlayerController::Instance();
        // With no player or no charStats the bonus is skipped, but the stack is still spent.
        if (upgrade && !upgrade->statPlus.empty() && player && player->charStats())
            player->charStats()->AddStatPlus(upgrade->statPlus);
    }
    // Only this stack is charged: using 5 from a stack of 3 leaves -2, which erases it, and the
    // other 2 are not taken from another stack of the same id.
    stack->quantity = engine::SatSub(stack->quantity, quantity);
    if (stack->quantity <= 0) slot->inventory.erase(at);
    if (Global::showLog) engine::Log::Infof("{} is used.", entry ? entry->name : stack->id);
}

// Drops the first matching loot record whole, whatever its quantity; no match changes nothing.
void InventoryController::UseFromLoot(std::string_view id) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    auto& loot = slot->collectedItems;
    auto at = std::find_if(loot.begin(), loot.end(), [id](const StackPtr& s) { return s && s->id == id; });
    if (at != loot.end()) loot.erase(at);
}

// Removes one whole stack, a non-full one if there is any, and leaves other stacks of the id.
// Coins and gems are unaffected, since their temporary record is not found in the list.
void InventoryController::Remove(std::string_view id) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    StackPtr stack = GetItem(id, false);
    if (!slot || !stack) return;
    auto at = std::find(slot->inventory.begin(), slot->inventory.end(), stack);
    if (at != slot->inventory.end()) slot->inventory.erase(at);
}

// Returns what was really taken. With 30 coins held and 50 due, it pays 30, calls AddCoin with -30
// and returns 30. No slot or no main controller gives 0.
int InventoryController::PayCoins(int quantity) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!slot || !main) return 0;
    int paid = quantity;
    if (quantity > 0 && slot->coin < quantity) {
        // A balance already below zero pays 0, so the payment cannot turn into a gift.
        paid = std::max(slot->coin, 0);
        engine::Log::Warningf("Inventory: {} coins are due but {} are held; the balance goes to 0", quantity,
                              slot->coin);
    }
    main->AddCoin(engine::SatSub(0, paid));
    return paid;
}

// Works as PayCoins does, on the gem balance. It does not record the use itself; Use by id does
// that with the returned amount.
int InventoryController::PayGems(int quantity) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!slot || !main) return 0;
    int paid = quantity;
    if (quantity > 0 && slot->gem < quantity) {
        paid = std::max(slot->gem, 0);
        engine::Log::Warningf("Inventory: {} gems are due but {} are held; the balance goes to 0", quantity,
                              slot->gem);
    }
    main->AddGem(engine::SatSub(0, paid), "");
    return paid;
}

// The service locator's accessor, beside the class it reads.
InventoryController* CachedObject::INVENTORY() {
    return InventoryController::Instance();
}
