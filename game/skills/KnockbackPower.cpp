/*
 * Gives the target one push, chosen by its object's tag, and reports done without waiting. Objects
 * with neither tag are left alone.
 */
#include "game/skills/KnockbackPower.h"

#include "engine/core/GameObject.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/skills/KnightKnockback.h"

engine::Routine KnockbackPower::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

float KnockbackPower::GetKnockbackPower(PlayerController* player) {
    // Without a record the multiplier is 1. Power 100, mtpEffect 1.5 and shield effectiveness 0.5
    // give a shielded knight 100 * 1.5 * 0.5 = 75.
    float power = knockbackPower * (info ? info->mtpEffect : 1.0f);
    if (player && player->HasShielded()) power *= effectivenessWhenTargetIsShielded;
    return power;
}

void KnockbackPower::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    engine::Transform* target = cast ? cast->target.get() : nullptr;
    if (!target) return;
    engine::GameObject* go = target->gameObject();
    if (go->tag() == "Enemy") {
        EnemyController* enemy = go->GetComponent<EnemyController>();
        // A dead enemy must not have its state overwritten by Knockback.
        if (!enemy || enemy->isDead()) return;
        enemy->setCurState(EnemyController::State::Knockback);
        RunnerController::KnockbackEnemyUnit(enemy, knockbackPower * cast->mtpEffect, isRange);
    } else if (go->tag() == "Player") {
        PlayerController* knight = go->GetComponent<PlayerController>();
        if (knight) KnockbackKnightBySkill(knight, GetKnockbackPower(knight), isRange);
    }
}
