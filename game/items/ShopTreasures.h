#pragma once
// Rolling a treasure box's contents. A free function beside Shop for now, since the item
// catalogue (which holds the stacks' type) includes Shop.h.
#include <vector>

#include "game/playerdata/ItemData.h"

class InventoryController;
class SaveSlot;

/// The box's stacks in random order: per group, the entries whose catalogue item's tier the save
/// slot allows, at most randomPickAmt of them (0: all), each with a quantity from min up to but
/// not including max (min when they are equal). Unknown ids are skipped with a warning.
std::vector<ItemData::SimpleItem> GenerateRandomTreasures(const Shop& shop, const ItemData& itemData,
                                                          InventoryController* inventory,
                                                          const SaveSlot* slot);
