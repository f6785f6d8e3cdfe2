/*
 * Swaps an enemy's default projectile and holds the old one in oriProjectile until Revert or the
 * cleanup writes it back. Apply has to come first, because it fills both the enemy reference and
 * the saved value.
 */
#include "game/skills/ChangeProjectile.h"

#include "engine/core/GameObject.h"
#include "game/battle/EnemyController.h"
#include "game/frame/Yielders.h"

engine::Routine ChangeProjectile::Activate(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void ChangeProjectile::Apply(std::shared_ptr<CastSkillInfo> cast) {
    // A target that is no enemy leaves the reference empty: nothing is swapped, but the wait and
    // the done report still follow.
    engine::Transform* target = cast ? cast->target.get() : nullptr;
    targetController = engine::Ref<EnemyController>(
        target ? target->gameObject()->GetComponent<EnemyController>() : nullptr);
    if (EnemyController* enemy = targetController.get()) {
        oriProjectile = enemy->defaultProjectile;
        enemy->defaultProjectile = newProjectile;
    }
}

void ChangeProjectile::Revert() {
    if (EnemyController* enemy = targetController.get()) enemy->defaultProjectile = oriProjectile;
    OnSkillDone();
}

void ChangeProjectile::RevertProjectile(EnemyController* enemy) {
    if (enemy) enemy->defaultProjectile = oriProjectile;
    OnSkillDone();
}

void ChangeProjectile::OnDestroyCleanup() {
    if (info) {
        if (EnemyController* enemy = targetController.get()) enemy->defaultProjectile = oriProjectile;
        OnSkillDone();
    }
    SkillFragment::OnDestroyCleanup();
}
