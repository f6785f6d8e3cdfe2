#pragma once
// A fighting unit's health and its two received-damage chains. Combat code and skills reach the
// knight and the enemies only through this and its two sibling interfaces, so one skill works on
// either side. A chain fires its six stages in a fixed order (Pre, plain, Post, SkillPre, Skill,
// SkillPost) synchronously with the one record; every listener sees what earlier ones changed.
#include "engine/events/Event.h"
#include "game/records/DamageInfo.h"

class IUnitWithHealth {
  public:
    using DamageEvent = engine::Event<DamageInfo&>;

    DamageEvent OnPreReceivedDamageEventHandler;
    DamageEvent OnReceivedDamageEventHandler;
    DamageEvent OnPostReceivedDamageEventHandler;
    DamageEvent OnSkillPreReceivedDamageEventHandler;
    DamageEvent OnSkillReceivedDamageEventHandler;
    DamageEvent OnSkillPostReceivedDamageEventHandler;
    DamageEvent OnPreBeforeReceivedDamageEventHandler;
    DamageEvent OnBeforeReceivedDamageEventHandler;
    DamageEvent OnPostBeforeReceivedDamageEventHandler;
    DamageEvent OnSkillPreBeforeReceivedDamageEventHandler;
    DamageEvent OnSkillBeforeReceivedDamageEventHandler;
    DamageEvent OnSkillPostBeforeReceivedDamageEventHandler;

    virtual float GetHp() = 0;
    virtual float GetMaxHp() = 0;
    /// Applies a blow or a heal.
    virtual void DecrementHP(DamageInfo& dmgInfo) = 0;
    /// The unit is in a scripted moment.
    virtual bool IsEventHappening() = 0;

    /// Fires the received-damage chain, after the damage was applied.
    void FireReceivedDamage(DamageInfo& info);
    /// Fires the before-received-damage chain, before the hit roll.
    void FireBeforeReceivedDamage(DamageInfo& info);

  protected:
    IUnitWithHealth() = default;
    ~IUnitWithHealth() = default;
};

/// Invokes six stages in their order with the one record.
void FireDamageChain(engine::Event<DamageInfo&>* const (&stages)[6], DamageInfo& info);
