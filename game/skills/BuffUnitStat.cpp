/*
 * Adds a stat modifier to the target of a cast and takes it off again, with three ways of ending.
 * Each Activate runs Apply, waits, then calls Revert; the two variants also listen to the caster,
 * so a blow can end them before the wait is over. Units are held as UnitRef and tested again at
 * each use, because they may disappear while the coroutine waits. CountMarks reads the flag that
 * the base Apply and Revert maintain.
 */
#include "game/skills/BuffUnitStat.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/frame/Yielders.h"
#include "game/skills/SkillHelpers.h"

ENGINE_FIELDS_DEFINE(BuffUnitStat,
                     ENGINE_FIELD(statBuffInfo) ENGINE_FIELD(useSpellbookCoolDown)
                         ENGINE_FIELD(statBuffDuration) ENGINE_FIELD(applyOnBoss)
                             ENGINE_FIELD(effectivenessWhenTargetIsShielded) ENGINE_FIELD(delay))

// ---- timed buff ----

bool BuffUnitStat::ShouldApply(const CastSkillInfo& cast) {
    // With applyOnBoss off, only a target known to be a boss is refused. A target without
    // IUnitWithStatBuffs passes, and Apply then adds nothing.
    if (applyOnBoss) return true;
    IUnitWithStatBuffs* target = UnitRef<IUnitWithStatBuffs>::Of(cast.target.get()).get();
    return !(target && target->IsBoss());
}

float BuffUnitStat::GetFinalDuration(const CastSkillInfo& cast, float effectiveness, float baseDuration) {
    IUnitWithStatBuffs* target = UnitRef<IUnitWithStatBuffs>::Of(cast.target.get()).get();
    // With a base of 4 s, effectiveness 0.5 and mtpEffect 1.5, a shielded target gets 0.5 x 4 x
    // 1.5 = 3 s and any other 6 s. An effectiveness of exactly 1 skips the shield check.
    if (effectiveness != 1.0f && target && target->HasShielded())
        return effectiveness * baseDuration * cast.mtpEffect;
    return baseDuration * cast.mtpEffect;
}

engine::Routine BuffUnitStat::Activate(std::shared_ptr<CastSkillInfo> cast) {
    if (!cast || !ShouldApply(*cast)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    Apply(cast);
    // Worked out once, after the delay and Apply, so a shield gained or lost later doesn't change
    // the wait. The cooldown is taken as it is, without mtpEffect.
    const float wait = useSpellbookCoolDown
                           ? cast->spellbookCoolDown
                           : GetFinalDuration(*cast, effectivenessWhenTargetIsShielded, statBuffDuration);
    if (wait > 0.0f) co_await Yielders::Get(wait);
    Revert();
}

void BuffUnitStat::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    unit = UnitRef<IUnitWithStatBuffs>::Of(cast ? cast->target.get() : nullptr);
    if (IUnitWithStatBuffs* u = unit.get()) {
        u->AddStatBuff(statBuffInfo);
        // Set only when a unit really took the modifier, since CountMarks and Revert rely on it.
        isApplied = true;
    }
}

void BuffUnitStat::Revert() {
    IUnitWithStatBuffs* u = unit.get();
    if (!u) return;
    // The flag keeps the modifier from being taken off twice when cleanup follows a normal end.
    if (isApplied) {
        u->RemoveStatBuff(statBuffInfo);
        isApplied = false;
    }
    OnSkillDone();
}

void BuffUnitStat::OnDestroyCleanup() {
    // Revert is virtual, so an ActiveBuffUnitStat, which has no cleanup of its own, ends through
    // its own Revert here.
    Revert();
    SkillFragment::OnDestroyCleanup();
}

// ---- until the caster's next blow ----

engine::Routine ActiveBuffUnitStat::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (statBuffDuration > 0.0f) co_await Yielders::Get(statBuffDuration);
    Revert();
}

void ActiveBuffUnitStat::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    // Two units are involved: the caster raises the attack event, the target carries the modifier.
    // The unit assigned below is this class's own field, which hides the base's, so the base's
    // stays empty.
    unitWithWeapon = UnitRef<IUnitWithWeapon>::Of(cast ? cast->caster.get() : nullptr);
    unit = UnitRef<IUnitWithStatBuffs>::Of(cast ? cast->target.get() : nullptr);
    if (IUnitWithStatBuffs* u = unit.get()) u->AddStatBuff(statBuffInfo);
    if (IUnitWithWeapon* w = unitWithWeapon.get()) {
        w->OnAttackOpponentEventHandler.RemoveListener(this,
                                                       &ActiveBuffUnitStat::UnitWithWeapon_OnAttackOpponent);
        w->OnAttackOpponentEventHandler.AddListener(this,
                                                    &ActiveBuffUnitStat::UnitWithWeapon_OnAttackOpponent);
    }
}

// The caster's blow, the timer and cleanup all end here. The listener comes off first, so a later
// blow can't enter again.
void ActiveBuffUnitStat::End() {
    if (IUnitWithWeapon* w = unitWithWeapon.get()) {
        w->OnAttackOpponentEventHandler.RemoveListener(this,
                                                       &ActiveBuffUnitStat::UnitWithWeapon_OnAttackOpponent);
        if (IUnitWithStatBuffs* u = unit.get()) u->RemoveStatBuff(statBuffInfo);
    }
    OnSkillDone();
}

void ActiveBuffUnitStat::Revert() {
    End();
}

void ActiveBuffUnitStat::UnitWithWeapon_OnAttackOpponent(DamageInfo&) {
    End();
}

// ---- until the caster is hit ----

engine::Routine PassiveBuffUnitStat::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (statBuffDuration > 0.0f) co_await Yielders::Get(statBuffDuration);
    Revert();
}

void PassiveBuffUnitStat::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(cast ? cast->caster.get() : nullptr);
    unitWithBuff = UnitRef<IUnitWithStatBuffs>::Of(cast ? cast->target.get() : nullptr);
    if (IUnitWithStatBuffs* u = unitWithBuff.get()) u->AddStatBuff(statBuffInfo);
    if (IUnitWithHealth* h = unitWithHealth.get()) {
        h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                       &PassiveBuffUnitStat::OnReceivedDamageEventHandler);
        h->OnReceivedDamageEventHandler.AddListener(this, &PassiveBuffUnitStat::OnReceivedDamageEventHandler);
    }
}

void PassiveBuffUnitStat::OnReceivedDamageEventHandler(DamageInfo&) {
    // Unsubscribing at the first hit keeps further hits from restarting the half second.
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                       &PassiveBuffUnitStat::OnReceivedDamageEventHandler);
    // The buff outlives the blow that ends it by half a second.
    endCall_.Kill();
    // The target is looked up when the call fires, not now, as it may be gone by then.
    endCall_ = engine::Tweens::DelayedCall(this, 0.5f, [this] {
        if (IUnitWithStatBuffs* u = unitWithBuff.get()) u->RemoveStatBuff(statBuffInfo);
        OnSkillDone();
    });
}

void PassiveBuffUnitStat::Revert() {
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                       &PassiveBuffUnitStat::OnReceivedDamageEventHandler);
    // A pending endCall_ is left alone here. If the duration runs out within the half second after
    // a hit, the modifier comes off now and OnSkillDone still follows from that call.
    if (IUnitWithStatBuffs* u = unitWithBuff.get()) u->RemoveStatBuff(statBuffInfo);
}

void PassiveBuffUnitStat::OnDestroyCleanup() {
    // A pooled copy is reused: a pending end must not report into its next use.
    endCall_.Kill();
    endCall_ = {};
    BuffUnitStat::OnDestroyCleanup();
    Revert();
}

// ---- marks ----

int CountMarks(engine::Transform* unit, StatType mark) {
    if (!unit) return 0;
    engine::Transform* container = ScHelper::GetSpellEffectsTransform(unit);
    int marks = 0;
    // A buff counts when it has a modifier, the stat matches and it is applied: of three matching
    // buffs, one of them already reverted, two are counted.
    for (BuffUnitStat* buff : container->gameObject()->GetComponentsInChildren<BuffUnitStat>(false))
        if (buff->GetStatBuffInfo() && buff->GetStatBuffInfo()->statType == mark && buff->IsApplied())
            ++marks;
    return marks;
}
