/*
 * Describes a skill's push in a KnockbackInfo, puts the knight into KNOCKBACK and hands the record
 * to RunnerController.
 */
#include "game/skills/KnightKnockback.h"

#include "game/battle/KnockbackInfo.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"

void KnockbackKnightBySkill(PlayerController* knight, float power, bool isRange) {
    if (!knight) return;
    KnockbackInfo kb;
    kb.attackerKnockbackPower = power;
    kb.isAttackerRangeAtk = isRange;
    // Read before setCurState, so the flags describe the knight as the push found him.
    kb.isVictimCharged = knight->IsCharged();
    kb.isVictimShield = knight->IsShielded();
    kb.isVictimDead = knight->IsDead();
    kb.isVictimDodged = false;
    knight->setCurState(PlayerController::State::KNOCKBACK);
    RunnerController::KnockbackPlayer(kb);
}
