#include "game/battle/EnemyController.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"

namespace {
std::unique_ptr<std::vector<engine::Ref<EnemyController>>>& List() {
    static std::unique_ptr<std::vector<engine::Ref<EnemyController>>> list;
    return list;
}
}  // namespace

std::vector<engine::Ref<EnemyController>>* EnemyController::enemies() {
    auto* list = List().get();
    // Enemies of a torn-down runtime never ran their own removal.
    if (list)
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& e) { return !e; }),
                    list->end());
    return list;
}

void EnemyController::DisableAll() {
    auto* list = enemies();
    if (!list) return;
    for (const auto& e : *list)
        if (EnemyController* enemy = e.get()) enemy->setEnabled(false);
}

void EnemyController::Awake() {
    if (!List()) List() = std::make_unique<std::vector<engine::Ref<EnemyController>>>();
    List()->push_back(engine::Ref<EnemyController>(this));
}

void EnemyController::OnDestroy() {
    if (auto* list = enemies())
        list->erase(
            std::remove_if(list->begin(), list->end(),
                           [this](const engine::Ref<EnemyController>& e) { return !e || e.get() == this; }),
            list->end());
}
