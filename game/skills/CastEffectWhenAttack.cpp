/*
 * Casts a further skill effect when something happens in battle: the caster lands a blow, the
 * target is hit, a blow was critical or dodged, or a shielded unit takes skill damage. Three of
 * the fragments subscribe in Apply, wait out their duration in Activate and unsubscribe in Revert,
 * which cleanup also calls; the fourth judges the blow stored in its cast at once. All of them
 * spawn through CastFurtherSkillEffect, which takes a copy from the pool, hangs it under a unit
 * and runs it as a routine of the fragment.
 */
#include "game/skills/CastEffectWhenAttack.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/frame/Yielders.h"
#include "game/skills/SkillHelpers.h"

BaseSkillEffect* CastFurtherSkillEffect(SkillFragment* owner, BaseSkillEffect* prefab,
                                        engine::Transform* caster, engine::Transform* chosen,
                                        engine::Transform* placeUnder, bool onlyWhenActive) {
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    // Callers pass on units that may be missing, and this check turns such a cast into a null
    // result before anything is spawned. The caster is not checked, so the record may carry none.
    if (!owner || !prefab || !chosen || !placeUnder || !pool) return nullptr;
    engine::GameObject* copy = pool->Spawn(prefab->gameObject());
    BaseSkillEffect* effect = copy ? copy->GetComponent<BaseSkillEffect>() : nullptr;
    if (!effect) return nullptr;
    copy->SetActive(true);
    ScHelper::AddToTargetSkillEffectTransform(copy->transform(), placeUnder, nullptr);
    auto record = std::make_shared<CastSkillInfo>();
    record->caster = engine::Ref<engine::Transform>(caster);
    record->target = engine::Ref<engine::Transform>(chosen);
    record->skillEffect = engine::Ref<BaseSkillEffect>(effect);
    record->skillEffectPrefab = engine::Ref<BaseSkillEffect>(prefab);
    // The new effect starts at normal strength; the multiplier of the cast that led to it is not
    // carried over.
    record->mtpEffect = 1.0f;
    if (onlyWhenActive && !owner->gameObject()->activeInHierarchy()) return effect;
    // The routine runs on the owner rather than on the copy, so an inactive owner starts nothing,
    // though the copy is already spawned and is still returned.
    if (owner->gameObject()->activeInHierarchy()) owner->StartRoutine(effect->Activate(record));
    return effect;
}

namespace {
engine::Transform* CasterOf(const std::shared_ptr<CastSkillInfo>& info) {
    return info ? info->caster.get() : nullptr;
}
}  // namespace

// ---- CastEffectWhenAttack ----

engine::Routine CastEffectWhenAttack::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    // A duration of zero or less goes straight to Revert, which takes the listener off again in
    // the same step.
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void CastEffectWhenAttack::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    casterWithAttack = UnitRef<IUnitWithWeapon>::Of(CasterOf(cast));
    if (IUnitWithWeapon* w = casterWithAttack.get()) {
        w->OnPostAttackOpponentEventHandler.RemoveListener(this, &CastEffectWhenAttack::OnAttackPlayer);
        w->OnPostAttackOpponentEventHandler.AddListener(this, &CastEffectWhenAttack::OnAttackPlayer);
    }
}

void CastEffectWhenAttack::Unsubscribe() {
    if (IUnitWithWeapon* w = casterWithAttack.get())
        w->OnPostAttackOpponentEventHandler.RemoveListener(this, &CastEffectWhenAttack::OnAttackPlayer);
}

void CastEffectWhenAttack::OnAttackPlayer(DamageInfo& blow) {
    // Only the first blow after activation counts, blocked or not.
    Unsubscribe();
    // The blow arrives as a reference from the event, so a clone is kept for use through the
    // field.
    dmgInfo = blow.Clone();
    // Returning here skips OnSkillDone; Revert calls it later, provided the caster still exists.
    if (!skillEffectPrefab || !ShouldCastSkillEffect(blow)) return;
    CastSkillEffectOnTarget();
    OnSkillDone();
}

void CastEffectWhenAttack::CastSkillEffectOnTarget() {
    engine::Transform* attacker = dmgInfo ? dmgInfo->attacker.get() : nullptr;
    // The attacker recorded in the blow is both the target and the parent of the copy; without one
    // nothing is spawned.
    CastFurtherSkillEffect(this, skillEffectPrefab.get(), CasterOf(info), attacker, attacker, true);
}

void CastEffectWhenAttack::Revert() {
    // When Apply found no weapon on the caster there is nothing to unsubscribe, and nothing is
    // reported.
    if (!casterWithAttack) return;
    Unsubscribe();
    OnSkillDone();
}

void CastEffectWhenAttack::OnDestroyCleanup() {
    Revert();
    SkillFragment::OnDestroyCleanup();
}

// ---- CastEffectWhenDamaged ----

engine::Routine CastEffectWhenDamaged::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void CastEffectWhenDamaged::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    targetWithHealth = UnitRef<IUnitWithHealth>::Of(cast ? cast->target.get() : nullptr);
    if (IUnitWithHealth* h = targetWithHealth.get()) {
        h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                       &CastEffectWhenDamaged::OnReceivedDamageEventHandler);
        h->OnReceivedDamageEventHandler.AddListener(this,
                                                    &CastEffectWhenDamaged::OnReceivedDamageEventHandler);
    }
}

// First of two steps: the hit only picks out the attacker and subscribes to its OnPreKnockback.
// The effect is cast from there, once it is known whether the attacker is being knocked back.
void CastEffectWhenDamaged::OnReceivedDamageEventHandler(DamageInfo& blow) {
    dmgInfo = blow.Clone();
    // The single use is spent by the first hit, even if that hit fails the checks below and leads
    // to no cast.
    if (onlyWorkOnce)
        if (IUnitWithHealth* h = targetWithHealth.get())
            h->OnReceivedDamageEventHandler.RemoveListener(
                this, &CastEffectWhenDamaged::OnReceivedDamageEventHandler);
    if (!skillEffectPrefab) return;
    engine::Transform* attacker = blow.attacker.get();
    targetWithStatBuffs = UnitRef<IUnitWithStatBuffs>::Of(attacker);
    IUnitWithStatBuffs* a = targetWithStatBuffs.get();
    if (!a || !ShouldCast(attacker, a)) return;
    a->OnPreKnockback.RemoveListener(this, &CastEffectWhenDamaged::TargetWithStatBuffs_OnPreKnockback);
    a->OnPreKnockback.AddListener(this, &CastEffectWhenDamaged::TargetWithStatBuffs_OnPreKnockback);
}

bool CastEffectWhenDamaged::ShouldCast(engine::Transform*, IUnitWithStatBuffs* attacker) const {
    if (!onlyCastWhenPlayerCharged) return true;
    std::shared_ptr<CharData::Stat> stats = attacker ? attacker->GetCharStat() : nullptr;
    // An attacker without stats counts as not charged.
    return stats && stats->chargedCount > 0;
}

bool CastEffectWhenDamaged::GetIsAttackerKb(IUnitWithStatBuffs* attacker) {
    return attacker && attacker->IsUnitKnockback();
}

void CastEffectWhenDamaged::TargetWithStatBuffs_OnPreKnockback() {
    IUnitWithStatBuffs* a = targetWithStatBuffs.get();
    // Taken off at once, so one hit leads to one knockback check at most.
    if (a) a->OnPreKnockback.RemoveListener(this, &CastEffectWhenDamaged::TargetWithStatBuffs_OnPreKnockback);
    if (GetIsAttackerKb(a)) ApplySkillEffectToTarget();
    // Reported whether or not the effect was cast, because the one use is over either way.
    if (onlyWorkOnce) OnSkillDone();
}

void CastEffectWhenDamaged::ApplySkillEffectToTarget() {
    engine::Transform* attacker = dmgInfo ? dmgInfo->attacker.get() : nullptr;
    CastFurtherSkillEffect(this, skillEffectPrefab.get(), CasterOf(info), attacker, attacker, true);
}

void CastEffectWhenDamaged::Revert() {
    IUnitWithHealth* h = targetWithHealth.get();
    if (!h) return;
    h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                   &CastEffectWhenDamaged::OnReceivedDamageEventHandler);
    IUnitWithStatBuffs* a = targetWithStatBuffs.get();
    // This reference is filled by a hit, so a fragment that was never hit unsubscribes without
    // calling OnSkillDone.
    if (!a) return;
    a->OnPreKnockback.RemoveListener(this, &CastEffectWhenDamaged::TargetWithStatBuffs_OnPreKnockback);
    OnSkillDone();
}

void CastEffectWhenDamaged::OnDestroyCleanup() {
    Revert();
    SkillFragment::OnDestroyCleanup();
}

// ---- CastEffectWhenUnitBindTriggered ----

engine::Routine CastEffectWhenUnitBindTriggered::Activate(std::shared_ptr<CastSkillInfo> cast) {
    // Everything happens inside Apply, so there is no wait and no listener to take off later.
    Apply(cast);
    co_return;
}

bool CastEffectWhenUnitBindTriggered::IsCondTrue(const DamageInfo& d, bool onCritical, bool onDodge) {
    // Either pair is enough: a critical blow with onCritical set passes whatever onDodge says,
    // while a dodged blow with only onCritical set needs to be critical too.
    return (d.isCritical && onCritical) || (d.isDodged && onDodge);
}

void CastEffectWhenUnitBindTriggered::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast || !cast->dmgInfo || !IsCondTrue(*cast->dmgInfo, triggeredWhenCritical, triggeredWhenDodge))
        return;
    engine::Transform* chosen = nullptr;
    if (targetType == SkillTargetType::SELF) chosen = cast->caster.get();
    // The opponent is the victim of the stored blow, not the target of the cast. Any other target
    // type leaves chosen null, so nothing is spawned but the skill still reports that it is done.
    if (targetType == SkillTargetType::OPPONENT) chosen = cast->dmgInfo->victim.get();
    CastFurtherSkillEffect(this, skillEffectPrefab.get(), cast->caster.get(), chosen, chosen, false);
    OnSkillDone();
}

// ---- PassiveCastSkill ----

engine::Routine PassiveCastSkill::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void PassiveCastSkill::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(CasterOf(cast));
    if (IUnitWithHealth* h = unitWithHealth.get()) {
        h->OnSkillReceivedDamageEventHandler.RemoveListener(
            this, &PassiveCastSkill::UnitWithHealth_OnSkillReceivedDamageEventHandler);
        h->OnSkillReceivedDamageEventHandler.AddListener(
            this, &PassiveCastSkill::UnitWithHealth_OnSkillReceivedDamageEventHandler);
    }
}

void PassiveCastSkill::UnitWithHealth_OnSkillReceivedDamageEventHandler(DamageInfo& blow) {
    // The listener stays on after a cast, so each shielded skill hit casts again until Revert.
    if (!blow.isVictimShielded || !info) return;
    engine::Transform* chosen = nullptr;
    if (targetType == SkillTargetType::OPPONENT) chosen = info->target.get();
    if (targetType == SkillTargetType::SELF) chosen = info->caster.get();
    // The copy hangs under the cast's target even for SELF, where the caster is the one recorded
    // as the new effect's target.
    CastFurtherSkillEffect(this, skillEffectPrefab.get(), info->caster.get(), chosen, info->target.get(),
                           false);
}

void PassiveCastSkill::Unsubscribe() {
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnSkillReceivedDamageEventHandler.RemoveListener(
            this, &PassiveCastSkill::UnitWithHealth_OnSkillReceivedDamageEventHandler);
}

void PassiveCastSkill::Revert() {
    Unsubscribe();
    // Reported even when no unit was found, unlike in CastEffectWhenAttack.
    OnSkillDone();
}

void PassiveCastSkill::OnDestroyCleanup() {
    // Ends a fragment destroyed in mid-duration, so the unit's event keeps no listener to it.
    Revert();
    SkillFragment::OnDestroyCleanup();
}
