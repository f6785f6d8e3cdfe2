/*
 * Heals a unit by passing DecrementHP a copy of the blow with negative damage. In both fragments
 * Activate calls Apply, waits out the duration and calls Revert, which takes no health back but
 * drops the references and reports done. Apply tests the blow's shielded or dodged flag and picks
 * the amount by healingSource; a cast that does not qualify heals nothing, yet still runs through
 * to Revert.
 */
#include "game/skills/BlockHeal.h"

#include "game/battle/IUnitWithHealth.h"
#include "game/frame/Yielders.h"

namespace {
// The heal keeps the blow's other fields; it always lands.
void HealUnit(engine::Transform* unit, const DamageInfo& blow, float amount, bool returned) {
    IUnitWithHealth* health = UnitRef<IUnitWithHealth>::Of(unit).get();
    if (!health) return;
    std::shared_ptr<DamageInfo> heal = blow.Clone();
    // The changes go to a clone, so the blow held by the cast keeps its own damage and flags.
    heal->accuracyPass = true;
    heal->isDodged = false;
    heal->damage = amount;
    if (returned) heal->isReturnDmg = true;
    health->DecrementHP(*heal);
}
}  // namespace

// ---- BlockHeal ----

engine::Routine BlockHeal::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void BlockHeal::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast || !cast->dmgInfo || !cast->dmgInfo->isVictimShielded) return;
    if (healingSource == HealingSource::BLOCKED_DMG) BlockGainedHPFromBlockDamage(*cast, cast->caster.get());
    if (healingSource == HealingSource::FIXED_AMOUNT) BlockGainedHPFromFixedAmount(*cast, cast->caster.get());
}

void BlockHeal::BlockGainedHPFromBlockDamage(const CastSkillInfo& cast, engine::Transform* caster) {
    // A pureDamage of 40 at 25 percent gives 40 * 25 * -0.01 = -10, a heal of 10.
    HealUnit(caster, *cast.dmgInfo, cast.dmgInfo->pureDamage * healPercentages * -0.01f, false);
}

void BlockHeal::BlockGainedHPFromFixedAmount(const CastSkillInfo& cast, engine::Transform* caster) {
    HealUnit(caster, *cast.dmgInfo, -healAmount, false);
}

void BlockHeal::Revert() {
    info.reset();
    OnSkillDone();
}

// ---- DodgeHeal ----

engine::Routine DodgeHeal::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void DodgeHeal::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast || !cast->dmgInfo || !cast->dmgInfo->isDodged) return;
    const DamageInfo& blow = *cast->dmgInfo;
    switch (healingSource) {
        case HealingSource::DODGED_HP:
            // The share is taken from damage, not from pureDamage as in BlockHeal: 30 at 50
            // percent gives -15.
            HealUnit(cast->caster.get(), blow, blow.damage * healPercentages * -0.01f, false);
            break;
        case HealingSource::CASTER_MAX_HP:
            DodgeGainedHP(cast->caster.get(), blow, healPercentages);
            break;
        case HealingSource::TARGET_MAX_HP:
            DodgeGainedTargetMaxHp(cast->target.get(), blow, healPercentages);
            break;
        default:
            break;
    }
}

// A maximum health of 200 at 10 percent gives -20. Unlike the DODGED_HP heal, the copy is marked
// isReturnDmg.
void DodgeHeal::DodgeGainedHP(engine::Transform* caster, const DamageInfo& blow, float percent) {
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(caster);
    if (IUnitWithHealth* h = unitWithHealth.get())
        HealUnit(caster, blow, h->GetMaxHp() * percent * -0.01f, true);
}

// The target both supplies the maximum health and receives the heal.
void DodgeHeal::DodgeGainedTargetMaxHp(engine::Transform* target, const DamageInfo& blow, float percent) {
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(target);
    if (IUnitWithHealth* h = unitWithHealth.get())
        HealUnit(target, blow, h->GetMaxHp() * percent * -0.01f, true);
}

void DodgeHeal::Revert() {
    info.reset();
    unitWithHealth = {};
    OnSkillDone();
}
