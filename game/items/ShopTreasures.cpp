/*
 * Rolls a box in two passes: it collects stacks group by group, then shuffles them. Unlike
 * Shop::GenerateRandomTreasures, it takes the first entries that qualify instead of random ones,
 * ignores the inventory and never refills from earlier groups.
 */
#include "game/items/ShopTreasures.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/playerdata/SaveSlot.h"

std::vector<ItemData::SimpleItem> GenerateRandomTreasures(const Shop& shop, const ItemData& itemData,
                                                          InventoryController* /*inventory*/,
                                                          const SaveSlot* slot) {
    std::vector<ItemData::SimpleItem> stacks;
    const int maxTier = slot ? slot->MaxItemTier() : 0;
    for (const Shop::Group& group : shop.groups) {
        int taken = 0;
        for (const Shop::Item& entry : group.purchasables) {
            // Only accepted entries count towards the limit. With a pick of 2, an unknown first
            // entry is skipped and the next two that qualify are taken.
            if (group.randomPickAmt > 0 && taken >= group.randomPickAmt) break;
            ItemData::ItemPtr item = itemData.GetItemAll(entry.id);
            if (!item) {
                engine::Log::Warningf("{}/{}: {} (unknown) is no longer an item in itemData.", shop.name,
                                      group.name, entry.id);
                continue;
            }
            if (item->tier > maxTier) continue;
            const int quantity =
                entry.min == entry.max ? entry.min : engine::Random::Range(entry.min, entry.max);
            stacks.emplace_back(item->id, quantity);
            ++taken;
        }
    }
    std::vector<ItemData::SimpleItem> shuffled;
    while (!stacks.empty()) {
        // Each stack is removed once drawn, so it appears exactly once in the result.
        const int pick = engine::Random::Range(0, static_cast<int>(stacks.size()));
        shuffled.push_back(stacks[static_cast<std::size_t>(pick)]);
        stacks.erase(stacks.begin() + pick);
    }
    return shuffled;
}
