#include "game/battle/StatBonusController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"
#include "game/battle/BattleController.h"

namespace {
struct PoolTag {};
std::unique_ptr<std::vector<engine::Ref<StatBonusController>>>& Pool() {
    return engine::RuntimeStatic<std::unique_ptr<std::vector<engine::Ref<StatBonusController>>>, PoolTag>();
}
}  // namespace

std::vector<engine::Ref<StatBonusController>>* StatBonusController::statBonusComps() {
    return Pool().get();
}

StatBonusController* StatBonusController::Spawn(const std::vector<StatData::ValuePlus>& bonuses) {
    auto* list = statBonusComps();
    if (!list) return nullptr;
    for (const auto& ref : *list)
        if (StatBonusController* bonus = ref.get(); bonus && !bonus->enabled()) {
            bonus->setEnabled(true);
            bonus->statBonuses = bonuses;
            return bonus;
        }
    return nullptr;
}

void StatBonusController::Awake() {
    if (!Pool()) Pool() = std::make_unique<std::vector<engine::Ref<StatBonusController>>>();
    Pool()->emplace_back(this);
    setEnabled(false);
}

void StatBonusController::OnEnable() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return;
    transform()->setPosition(battle->SpawnPos());
    battle->setBatchCount(battle->BatchCount() + 1);
}

void StatBonusController::OnDestroy() {
    // A pooled member gone: the list is emptied, as every pool does.
    if (Pool()) Pool()->clear();
}
