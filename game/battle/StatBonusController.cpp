/*
 * Recycles a shared list of bonus objects, with the enabled flag as the mark of a free one. Awake
 * adds each object to the list and switches it off, and Spawn switches the first disabled one back
 * on. Whatever ends a flight, be it a tap, the end of the drift or the battle leaving BATTLE, only
 * has to disable it. OnEnable starts the tweens; OnDisable kills them, parks the object and drops
 * its bonuses, so nothing carries over into the next use.
 */
#include "game/battle/StatBonusController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/skills/SpellBook.h"

namespace {
struct PoolTag {};
std::unique_ptr<std::vector<engine::Ref<StatBonusController>>>& Pool() {
    return engine::RuntimeStatic<std::unique_ptr<std::vector<engine::Ref<StatBonusController>>>, PoolTag>();
}
constexpr engine::Vector3 kParked{0.0f, 10000.0f, 0.0f};
}  // namespace

std::vector<engine::Ref<StatBonusController>>* StatBonusController::statBonusComps() {
    return Pool().get();
}

StatBonusController* StatBonusController::Spawn(const std::vector<StatData::ValuePlus>& bonuses) {
    auto* list = statBonusComps();
    if (!list) return nullptr;
    for (const auto& ref : *list)
        if (StatBonusController* bonus = ref.get(); bonus && !bonus->enabled()) {
            // OnEnable must not read statBonuses, because they are assigned only after this
            // switch-on.
            bonus->setEnabled(true);
            bonus->statBonuses = bonuses;
            return bonus;
        }
    return nullptr;
}

void StatBonusController::DisableAll() {
    auto* list = statBonusComps();
    if (!list) return;
    // Loops over a copy, so a change to the pool's list during a switch-off cannot invalidate the
    // iteration.
    const auto copy = *list;
    for (const auto& ref : copy)
        if (StatBonusController* bonus = ref.get()) bonus->setEnabled(false);
}

void StatBonusController::Awake() {
    if (!Pool()) Pool() = std::make_unique<std::vector<engine::Ref<StatBonusController>>>();
    Pool()->emplace_back(this);
    setEnabled(false);
}

void StatBonusController::OnEnable() {
    transform()->setLocalPosition(spawnPos);
    engine::Ref<StatBonusController> self(this);
    // The drift doubles as a watch on the battle: an update step that finds no battle, or one in a
    // state other than BATTLE, ends the flight early.
    engine::Tweens::LocalMoveX(transform(), moveToPos.x, moveSpeed)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(this,
                  [self] {
                      StatBonusController* bonus = self.get();
                      BattleController* battle = BattleController::Instance();
                      if (bonus && (!battle || battle->CurState() != BattleController::State::BATTLE))
                          bonus->setEnabled(false);
                  })
        .OnComplete(this, [self] {
            if (StatBonusController* bonus = self.get()) bonus->setEnabled(false);
        });
    // Bobs between spawnPos.y and 2 units below it, one second each way. It loops without end, so
    // only a kill, as in OnDisable, stops it.
    engine::Tweens::LocalMoveY(transform(), spawnPos.y - 2.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    if (BattleController* battle = BattleController::Instance())
        battle->setBatchCount(battle->BatchCount() + 1);
}

void StatBonusController::OnMouseDown() {
    if (!enabled()) return;
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return;
    // A spell still running takes no second set of bonuses: the bonus floats on.
    SpellBook_StatBonus* book = knight->AvailableStatBonusBook();
    if (!book) return;
    // The cast has to come before the switch-off, since OnDisable clears statBonuses. An empty set
    // casts nothing, but the tapped bonus still disappears.
    if (!statBonuses.empty()) book->ActivateOnSelf(knight->transform(), statBonuses);
    setEnabled(false);
}

void StatBonusController::OnDisable() {
    // The tweens go before the parking, or a live move would pull the object back onto the route.
    engine::Tweens::KillTarget(transform());
    engine::Tweens::KillTarget(this);
    transform()->setPosition(kParked);
    statBonuses.clear();
}

void StatBonusController::OnDestroy() {
    // A pooled member gone: the list is emptied, as every pool does.
    if (Pool()) Pool()->clear();
}
