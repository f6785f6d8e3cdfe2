/*
 * Moves health through DecrementHP for both directions, a negative amount being a heal. LifeDrain
 * sizes its blow by the caster's weapon, SuckBlood by the damage record of the blow that triggered
 * the cast. Both finish within one Activate run and leave nothing to revert.
 */
#include "game/skills/LifeDrain.h"

#include "engine/core/GameObject.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/skills/UnitRef.h"

namespace {
// The hit counts as landed without an accuracy roll, and pureDamage and damage start equal.
DamageInfo Blow(engine::Ref<engine::Transform> attacker, engine::Ref<engine::Transform> victim, float amount,
                bool isRangeAtk) {
    DamageInfo d;
    d.attacker = attacker;
    d.victim = victim;
    d.pureDamage = d.damage = amount;
    d.accuracyPass = true;
    d.isRangeAtk = isRangeAtk;
    return d;
}
}  // namespace

engine::Routine LifeDrain::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

void LifeDrain::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast) return;
    engine::Transform* caster = cast->caster.get();
    IUnitWithWeapon* weapon = UnitRef<IUnitWithWeapon>::Of(caster).get();
    IUnitWithHealth* casterHealth = UnitRef<IUnitWithHealth>::Of(caster).get();
    // The percent is a plain factor here: weapon damage 50, lifeDrainPercent 0.2 and the other
    // factors at 1 give 10. A caster without a weapon gives 0, which ends the drain below.
    const float w = (weapon ? weapon->GetWeaponDamage() : 0.0f) * lifeDrainPercent *
                    effectivenessWhenTargetIsShielded * cast->mtpEffect;
    if (w == 0.0f) return;
    // At full health only the heal and its particles are skipped; the target is still hurt.
    if (casterHealth && casterHealth->GetHp() < casterHealth->GetMaxHp()) {
        DamageInfo heal = Blow(cast->caster, cast->caster, -w, isRangeAtk);
        heal.isReturnDmg = true;
        if (ParticlesFactory* factory = ParticlesFactory::Instance())
            factory->Spawn(ParticleType::SOUL_HEAL, caster, {0.0f, 0.0f, 0.0f}, false);
        casterHealth->DecrementHP(heal);
    }
    if (IUnitWithHealth* target = UnitRef<IUnitWithHealth>::Of(cast->target.get()).get()) {
        DamageInfo blow = Blow(cast->caster, cast->target, w, isRangeAtk);
        target->DecrementHP(blow);
    }
}

engine::Routine SuckBlood::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

void SuckBlood::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast || !cast->dmgInfo) return;
    engine::Transform* hitUnit = cast->beingAtkUnit.get();
    if (!hitUnit) return;
    // The shield is looked for on the unit that was hit; one without stat buffs counts as
    // unshielded.
    if (IUnitWithStatBuffs* buffs = UnitRef<IUnitWithStatBuffs>::Of(hitUnit).get();
        buffs && buffs->HasShielded())
        return;
    IUnitWithHealth* casterHealth = UnitRef<IUnitWithHealth>::Of(cast->caster.get()).get();
    if (!casterHealth) return;
    // The -0.01 turns percent into a share and flips the sign: a blow of 80 at 25 percent gives
    // -20, a heal of 20.
    DamageInfo heal =
        Blow(cast->caster, cast->target, cast->dmgInfo->damage * suckBloodPercent * -0.01f, isRangeAtk);
    casterHealth->DecrementHP(heal);
}
