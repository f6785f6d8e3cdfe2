#pragma once
// The item catalogue as the inventory's sources read it: the one start-up loaded, or none.
#include <memory>
#include <string_view>

#include "game/playerdata/ItemData.h"

namespace inventory_detail {
/// The run's item catalogue; null before start-up loads it.
std::shared_ptr<ItemData> Catalogue();
/// The catalogue entry of the id (items, then equipment, as asked); null when none.
ItemData::ItemPtr CatalogueEntry(std::string_view id, bool useItem = true, bool useArmour = true);
}  // namespace inventory_detail
