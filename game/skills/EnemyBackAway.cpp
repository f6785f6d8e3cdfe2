/*
 * Runs the enemy spell fragments as coroutines of one shape: keep the record, drive the
 * EnemyController found on its target, wait, then call RevertStatus and fire the done event.
 * RevertStatus only drops the record here, so the state, the running flag and backAwayMulti stay
 * as set once a fragment has ended.
 */
#include "game/skills/EnemyBackAway.h"

#include "engine/core/GameObject.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Yielders.h"

namespace {
EnemyController* EnemyOf(const std::shared_ptr<CastSpellInfo>& info) {
    engine::Transform* t = info ? info->target.get() : nullptr;
    return t ? t->gameObject()->GetComponent<EnemyController>() : nullptr;
}
}  // namespace

engine::Routine EnemyBackAway::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    target = engine::Ref<EnemyController>(EnemyOf(info));
    if (EnemyController* enemy = target.get()) {
        enemy->setCurState(EnemyController::State::BackAway);
        enemy->setIsRunning(true);
        enemy->backAwayMulti = moveMulti;
    }
    while (true) {
        // Both pointers are fetched anew each frame, since either object may be gone after the
        // wait. An enemy at x 5 with the knight at x 3 leaves on the first pass.
        EnemyController* enemy = target.get();
        PlayerController* knight = CachedObject::PLAYER();
        if (!enemy || !knight) break;
        if (enemy->transform()->position().x >= knight->transform()->position().x) break;
        co_await engine::NextFrame{};
    }
    RevertStatus();
    onActivatedDone.Invoke(this);
}

engine::Routine EnemyShoot::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    EnemyController* enemy = EnemyOf(info);
    if (enemy && enemy->CurState() != EnemyController::State::BackAway) {
        enemy->setCurState(EnemyController::State::Run);
        enemy->setIsRunning(false);
        enemy->fixedProjectile = projectile;
        enemy->Attack_Ranged(false, -1.0f);
        co_await Yielders::Get(duration);
    }
    RevertStatus();
    onActivatedDone.Invoke(this);
}

engine::Routine EnemyStateChange::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    if (EnemyController* enemy = EnemyOf(info)) {
        enemy->setCurState(state);
        enemy->setIsRunning(canRun);
    }
    // Waits even when the target is no enemy, unlike EnemyShoot, which then ends at once.
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}
