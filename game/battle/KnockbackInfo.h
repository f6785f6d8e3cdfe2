#pragma once
// The inputs of one knockback decision against the knight, filled by the melee exchange and by
// projectiles before the runner decides.

class KnockbackInfo {
  public:
    bool isVictimCharged = false;
    bool isAttackerShield = false;
    bool isVictimShield = false;
    float attackerKnockbackPower = 0.0f;
    float victimKnockbackResist = 0.0f;
    bool isAttackerRangeAtk = false;
    bool isVictimDead = false;
    bool isVictimDodged = false;
    bool isAttackerBuffShield = false;
};
