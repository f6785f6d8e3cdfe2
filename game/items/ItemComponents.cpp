#include "game/items/ItemComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"

void RegisterItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<InventoryController>("InventoryController");
    registry.Register<UITreasureController>("UITreasureController");
    registry.Register<BundleController>("BundleController");
}
