#pragma once
// A fighting unit's weapon damage and its attack-opponent chain (six stages, fired like the
// received-damage chains of IUnitWithHealth).
#include "engine/events/Event.h"
#include "game/records/DamageInfo.h"

class IUnitWithWeapon {
  public:
    using DamageEvent = engine::Event<DamageInfo&>;

    DamageEvent OnPreAttackOpponentEventHandler;
    DamageEvent OnAttackOpponentEventHandler;
    DamageEvent OnPostAttackOpponentEventHandler;
    DamageEvent OnSkillPreAttackOpponentEventHandler;
    DamageEvent OnSkillAttackOpponentEventHandler;
    DamageEvent OnSkillPostAttackOpponentEventHandler;

    /// ATK of the processed stat block.
    virtual float GetWeaponDamage() = 0;

    /// Fires the attack-opponent chain.
    void FireAttackOpponent(DamageInfo& info);

  protected:
    IUnitWithWeapon() = default;
    ~IUnitWithWeapon() = default;
};
