#include "game/battle/ItemController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"
#include "game/battle/BattleController.h"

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

namespace {
std::vector<ItemController*> Actives() {
    std::vector<ItemController*> out;
    if (auto* list = ItemController::items())
        for (const auto& ref : *list)
            if (ItemController* pick = ref.get(); pick && pick->enabled()) out.push_back(pick);
    return out;
}
}  // namespace

void ItemController::CollectAllActives() {
    BattleController* battle = BattleController::Instance();
    for (ItemController* pick : Actives()) {
        if (battle && pick->item) battle->AddItemCollect(pick->item->Simple(1));
        pick->setEnabled(false);
    }
}

void ItemController::DisableAllActives() {
    for (ItemController* pick : Actives()) pick->setEnabled(false);
}

void ItemController::ReposActiveItems(float oldPosX, float newPosX) {
    for (ItemController* pick : Actives()) {
        engine::Vector3 p = pick->transform()->position();
        p.x += newPosX - oldPosX;
        pick->transform()->setPosition(p);
    }
}

void ItemController::OnDisable() {
    // Parked out of sight, and the item forgotten, until the next drop.
    transform()->setPosition({0.0f, 10000.0f, 0.0f});
    item.reset();
}

void ItemController::Awake() {
    if (!Pool()) Pool() = std::make_unique<std::vector<engine::Ref<ItemController>>>();
    Pool()->emplace_back(this);
    setEnabled(false);
}

void ItemController::OnDestroy() {
    if (Pool()) Pool()->clear();
}
