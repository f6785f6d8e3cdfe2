#include "game/battle/ItemController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"

namespace {
struct PoolTag {};
std::unique_ptr<std::vector<engine::Ref<ItemController>>>& Pool() {
    return engine::RuntimeStatic<std::unique_ptr<std::vector<engine::Ref<ItemController>>>, PoolTag>();
}
}  // namespace

std::vector<engine::Ref<ItemController>>* ItemController::items() {
    return Pool().get();
}

ItemController* ItemController::Spawn(ItemData::ItemPtr itemData, engine::Vector3 position,
                                      bool /*isSpawn*/) {
    auto* list = items();
    if (!itemData || !list) return nullptr;
    for (const auto& ref : *list)
        if (ItemController* pick = ref.get(); pick && !pick->enabled()) {
            pick->item = std::move(itemData);
            pick->transform()->setPosition(position);
            pick->setEnabled(true);
            return pick;
        }
    return nullptr;
}

ItemController* ItemController::SpawnCoin(int coinAmt, engine::Vector3 position, bool /*isSpawn*/) {
    auto* list = items();
    if (!list) return nullptr;
    for (const auto& ref : *list)
        if (ItemController* pick = ref.get(); pick && !pick->enabled() && pick->type == "Coin") {
            // No item marks a coin pile.
            pick->item.reset();
            pick->value = coinAmt;
            pick->transform()->setPosition(position);
            pick->setEnabled(true);
            return pick;
        }
    return nullptr;
}

void ItemController::Awake() {
    if (!Pool()) Pool() = std::make_unique<std::vector<engine::Ref<ItemController>>>();
    Pool()->emplace_back(this);
    setEnabled(false);
}

void ItemController::OnDestroy() {
    if (Pool()) Pool()->clear();
}
