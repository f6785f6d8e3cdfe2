/*
 * Draws a shop's stock or a treasure box's contents from its groups, and keeps count of what was
 * bought. A fresh draw filters each group's entries, trims them at random to the group's pick
 * count and fills gaps with entries that earlier groups left over, so the order of the groups
 * matters. Saved stock is rebuilt from its rows without any drawing. The purchase counts written
 * to Save are read back when deciding whether an entry is sold out.
 */
#include "game/records/Shop.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/frame/CachedObject.h"
#include "game/frame/helpers/Helper.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"

namespace {
using Pool = std::vector<Shop::Item>;

/// The owned quantity of an id as the stock rules count it; none without an inventory or stack.
std::optional<int> Owned(const InventoryController* inventory, const std::string& id) {
    if (!inventory) return std::nullopt;
    InventoryController::StackPtr stack = inventory->GetItem(id, false);
    if (!stack) return std::nullopt;
    return stack->quantity;
}

/// Trims a group's candidates to its pick count into its pool, then refills it from the pools of
/// the earlier groups, nearest first.
void TrimAndRefill(Pool& candidates, int pick, std::vector<Pool>& pools, std::size_t group) {
    // Removes random entries until pick remain, and the survivors keep their order. With 5
    // candidates and a pick of 2, three entries move to this group's pool, where later groups can
    // use them.
    while (static_cast<long long>(candidates.size()) > pick) {
        const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
        pools[group].push_back(candidates[static_cast<std::size_t>(at)]);
        candidates.erase(candidates.begin() + at);
    }
    // The test comes before the decrement, so the unsigned index stops cleanly at zero: group 2
    // visits pools 1 and 0, and group 0 visits none. An entry used for a refill leaves its pool,
    // so that one leftover cannot fill two places.
    for (std::size_t earlier = group; earlier-- > 0;) {
        Pool& pool = pools[earlier];
        while (static_cast<long long>(candidates.size()) < pick && !pool.empty()) {
            candidates.push_back(pool.front());
            pool.erase(pool.begin());
        }
        if (static_cast<long long>(candidates.size()) >= pick) break;
    }
}

// Takes the id as a recipe's own id first and as the id of the crafted item second, so a direct
// match wins.
ItemData::CraftPtr RecipeFor(const ItemData& data, const std::string& id) {
    if (ItemData::CraftPtr recipe = data.GetItemCraft(id)) return recipe;
    return data.GetItemCraftByItemID(id);
}
}  // namespace

// The result points into purchasables and is valid only while that vector is unchanged. If an id
// is listed twice, the first entry wins.
const Shop::Item* Shop::Group::GetPurchasable(std::string_view id) const {
    for (const Item& item : purchasables)
        if (item.id == id) return &item;
    return nullptr;
}

const Shop::Group* Shop::GetGroupWithItem(std::string_view id) const {
    for (const Group& group : groups)
        if (group.HasPurchasable(id)) return &group;
    return nullptr;
}

// Keeps one row per id: a repeat purchase raises its count, which stops at the largest int instead
// of overflowing. A new row starts at 1 with an empty shopGroupID.
void Shop::Save::PurchasedItem(std::string_view id) {
    for (Item& row : purchases) {
        if (row.id != id) continue;
        if (row.amt < std::numeric_limits<int>::max()) ++row.amt;
        return;
    }
    Item row;
    row.id = std::string(id);
    row.amt = 1;
    purchases.push_back(std::move(row));
}

// A max of zero or less means no limit. With max 3, a row at 2 is still open and a row at 3 is
// full; an id without a row is never full.
bool Shop::Save::PurchasedItemIsMax(std::string_view id, int max) const {
    for (const Item& row : purchases)
        if (row.id == id) return max > 0 && row.amt >= max;
    return false;
}

template <class Data>
std::vector<std::shared_ptr<typename Data::ItemCraft>> Shop::GenerateRandomItems(
    const Data& itemData, const InventoryController* inventory, bool removeOwned) const {
    std::vector<ItemData::CraftPtr> result;
    std::vector<Pool> pools(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        Pool candidates = group.purchasables;
        // Runs before trimming, so an entry dropped here never reaches a pool and cannot return as
        // a refill. An entry stays if its id has no direct recipe, its recipe has no ownership
        // limit, or the player has no stack of the item.
        if (inventory && removeOwned) {
            std::erase_if(candidates, [&](const Item& c) {
                ItemData::CraftPtr recipe = itemData.GetItemCraft(c.id);
                if (!recipe || !recipe->allowMaxAmtToOwn || recipe->maxAmtToOwn <= 0) return false;
                const std::optional<int> owned = Owned(inventory, recipe->itemId);
                return owned && *owned >= recipe->maxAmtToOwn;
            });
        }
        TrimAndRefill(candidates, group.randomPickAmt, pools, g);
        for (const Item& c : candidates) {
            ItemData::CraftPtr recipe = RecipeFor(itemData, c.id);
            // The entry has already used one of the group's picks and is not replaced, so the
            // stock can end up smaller than the pick counts suggest.
            if (!recipe) {
                ItemData::ItemPtr item = itemData.GetItemAll(c.id);
                engine::Log::Warningf("{}: {} is no longer a craftable item.", group.name,
                                      item ? item->name : c.id);
                continue;
            }
            // The purchase limit comes from the shop entry's amt and is written to the clone, not
            // to the catalogue's recipe.
            ItemData::CraftPtr entry = recipe->Clone(&c);
            entry->maxTimesToPurchase = c.amt;
            result.push_back(std::move(entry));
        }
    }
    for (const ItemData::CraftPtr& entry : result) entry->ChooseGroup();
    return result;
}

// Rebuilds the stock from the saved rows, in their order. A null save gives an empty list, and
// rows whose recipe no longer exists are dropped without a warning.
template <class Data>
std::vector<std::shared_ptr<typename Data::ItemCraft>> Shop::GenerateItemsViaSave(const Data& itemData,
                                                                                  const Save* save) const {
    std::vector<ItemData::CraftPtr> result;
    if (!save) return result;
    for (const Item& row : save->purchases) {
        ItemData::CraftPtr recipe = RecipeFor(itemData, row.id);
        if (!recipe) continue;
        ItemData::CraftPtr entry = recipe->Clone(nullptr);
        // The limit is looked up under the recipe's specialID, since row.id may be an item id
        // instead. The first group listing it decides; if none does, the clone keeps the value it
        // came with.
        for (const Group& group : groups)
            if (const Item* listed = group.GetPurchasable(recipe->specialID)) {
                entry->maxTimesToPurchase = listed->amt;
                break;
            }
        entry->currentGroupId = row.shopGroupID;
        result.push_back(std::move(entry));
    }
    return result;
}

template <class Data>
std::vector<std::shared_ptr<typename Data::SimpleItem>> Shop::GenerateRandomTreasures(
    const Data& itemData, const InventoryController* inventory) const {
    std::vector<std::shared_ptr<ItemData::SimpleItem>> stacks;
    if (groups.empty()) return stacks;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Without a save slot the limit is tier 0, so entries of a higher tier are left out.
    const int maxTier = slot ? slot->MaxItemTier() : 0;
    std::vector<Pool> pools(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        Pool candidates;
        for (const Item& c : group.purchasables) {
            ItemData::ItemPtr item = itemData.GetItemAll(c.id);
            if (!item) {
                engine::Log::Warningf("{}/{}: {} (unknown) is no longer an item in itemData.", name,
                                      group.name, c.id);
                continue;
            }
            if (item->tier <= maxTier) candidates.push_back(c);
        }
        if (inventory) {
            std::erase_if(candidates, [&](const Item& c) {
                // For treasures amt is an ownership cap, and below 1 there is no cap. With amt 3,
                // a player holding 3 no longer gets the entry, while one holding 2 still can.
                if (c.amt < 1) return false;
                const std::optional<int> owned = Owned(inventory, c.id);
                return owned && *owned >= c.amt;
            });
        }
        TrimAndRefill(candidates, group.randomPickAmt, pools, g);
        for (const Item& c : candidates) {
            ItemData::ItemPtr item = itemData.GetItemAll(c.id);
            if (!item) continue;
            // max is excluded; a range written the wrong way round gives min.
            const int quantity = c.max > c.min ? engine::Random::Range(c.min, c.max) : c.min;
            stacks.push_back(std::make_shared<ItemData::SimpleItem>(item->Simple(quantity)));
        }
    }
    return Helper::Randomize(stacks);
}

// Two separate limits apply: how many the player owns, and how many purchases are booked in the
// save under bookingKey. Either one is enough; with a null save only ownership counts.
template <class Craft>
bool Shop::IsSoldOut(const Craft& entry, const Save* save, std::string_view bookingKey,
                     const InventoryController* inventory) {
    if (entry.allowMaxAmtToOwn) {
        const std::optional<int> owned = Owned(inventory, entry.itemId);
        if (owned && *owned >= entry.maxAmtToOwn) return true;
    }
    return save && save->PurchasedItemIsMax(bookingKey, entry.maxTimesToPurchase);
}

// The template bodies live in this source file, so other files can link only against the
// instantiations listed here. Another Data or Craft type needs its own line.
template std::vector<ItemData::CraftPtr> Shop::GenerateRandomItems<ItemData>(const ItemData&,
                                                                             const InventoryController*,
                                                                             bool) const;
template std::vector<ItemData::CraftPtr> Shop::GenerateItemsViaSave<ItemData>(const ItemData&,
                                                                              const Save*) const;
template std::vector<std::shared_ptr<ItemData::SimpleItem>> Shop::GenerateRandomTreasures<ItemData>(
    const ItemData&, const InventoryController*) const;
template bool Shop::IsSoldOut<ItemData::ItemCraft>(const ItemData::ItemCraft&, const Save*, std::string_view,
                                                   const InventoryController*);
