/*
 * Deals single blows through DecrementHP, the fragments differing in where the amount comes from:
 * a fixed figure, the blow that triggered the cast, or the target's own health or weapon.
 * SkillBlow fills the common record and each Apply sets the size. OneTimeDamage alone weighs boss
 * and shield, may knock the knight back and holds its damage to battle. No Activate waits, so each
 * blow lands and the fragment ends in the same run.
 */
#include "game/skills/OneTimeDamage.h"

#include "engine/core/GameObject.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/skills/KnightKnockback.h"
#include "game/skills/UnitRef.h"

namespace {

// Both amounts start equal. OneTimeDamage later changes only damage, so pureDamage keeps the
// figure before boss and shield adjustments. accuracyPass is set because no roll is made for a
// skill's blow here.
std::shared_ptr<DamageInfo> SkillBlow(const CastSkillInfo& info, float amount, bool isRangeAtk) {
    auto d = std::make_shared<DamageInfo>();
    d->attacker = info.caster;
    d->victim = info.target;
    d->pureDamage = amount;
    d->damage = amount;
    d->accuracyPass = true;
    d->isRangeAtk = isRangeAtk;
    return d;
}

// Null means that the unit is missing or is not the knight.
PlayerController* KnightOf(engine::Transform* unit) {
    return unit ? unit->gameObject()->GetComponent<PlayerController>() : nullptr;
}

}  // namespace

// ---- fixed amount ----

engine::Routine OneTimeDamage::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

float OneTimeDamage::GetDamage(float amount, engine::Transform* target) {
    IUnitWithStatBuffs* buffs = UnitRef<IUnitWithStatBuffs>::Of(target).get();
    if (!buffs) return amount;
    // The boss bonus comes before the shield factor and is scaled with it: 50 plus 20 against a
    // shielded boss at 0.5 gives 35, not 45.
    if (buffs->IsBoss()) amount += additionalDmgToBoss;
    if (buffs->HasShielded()) amount *= effectivenessWhenTargetIsShielded;
    return amount;
}

void OneTimeDamage::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast) return;
    engine::Transform* target = cast->target.get();
    IUnitWithHealth* health = UnitRef<IUnitWithHealth>::Of(target).get();
    std::shared_ptr<DamageInfo> blow = SkillBlow(*cast, damage, isRangeAtk);
    blow->damage = GetDamage(damage, target);
    // Tests the adjusted amount, so a shield effectiveness of 0 cancels the knockback below as
    // well as the damage.
    if (!health || blow->damage == 0.0f) return;
    // Read before the knockback below changes the knight's state: a knight walking between fights
    // is never finished off by a lingering skill, though he is still knocked back.
    PlayerController* player = PlayerController::Instance();
    const bool walking = player && player->CurState() == PlayerController::State::WALK;
    // The knight is down below 1 health (PlayerController::IsDead), so a blow that leaves him a
    // sliver fells him as surely as one that takes him to 0: without the knockback nothing would
    // ever start his defeat.
    PlayerController* knight = KnightOf(target);
    // With 10 health a blow of 9.5 leaves 0.5 and knocks him back, while a blow of 9 leaves
    // exactly 1 and does not.
    if (knight && addArtificialKBIfUnitDies && health->GetHp() - blow->damage < 1.0f)
        KnockbackKnightBySkill(knight, 0.01f, true);
    MainController* main = MainController::Instance();
    // Comes after the knockback, which therefore happens outside battle too. The test covers every
    // target: while the knight walks, enemies take no damage from this fragment either.
    if (!main || main->CurState() != MainController::State::BATTLE || walking) return;
    health->DecrementHP(*blow);
}

// ---- share of the triggering blow ----

engine::Routine OneTimeDamageInfoBasedDamage::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    Revert();
    co_return;
}

bool OneTimeDamageInfoBasedDamage::ShoudldReflect(const CastSkillInfo& cast, bool returnMelee,
                                                  bool returnRange) {
    const DamageInfo* blow = cast.dmgInfo.get();
    // Refusing return damage keeps two reflecting units from passing one blow back and forth
    // without end. Heals carry a negative damage and are refused too.
    if (!blow || blow->isReturnDmg || blow->damage <= 0.0f) return false;
    return blow->isRangeAtk ? returnRange : returnMelee;
}

void OneTimeDamageInfoBasedDamage::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast || !ShoudldReflect(*cast, returnMeleeAtk, returnRangeAtk)) return;
    IUnitWithHealth* health = UnitRef<IUnitWithHealth>::Of(cast->target.get()).get();
    if (!health) return;
    // The share is of pureDamage, though the check above reads damage: pureDamage 40 at 0.25 sends
    // back 10. The range flag is the fragment's own, not that of the incoming blow.
    std::shared_ptr<DamageInfo> blow =
        SkillBlow(*cast, cast->dmgInfo->pureDamage * damagePercentBasedOnDmgInfo, isRangeAtk);
    // Must be set before DecrementHP, so that whoever handles this blow can tell it from a first
    // strike.
    blow->isReturnDmg = true;
    health->DecrementHP(*blow);
}

// ---- share of a figure of the target ----

engine::Routine OneTimeUnitStatBasedDamage::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

float OneTimeUnitStatBasedDamage::GetMaxValue(UnitStat stat, engine::Transform* target,
                                              IUnitWithHealth* unitWithHealth) {
    // A unit without the needed interface yields 0, as does a stat outside the listed cases; Apply
    // then still delivers a blow of 0.
    switch (stat) {
        case UnitStat::MAX_HP:
            return unitWithHealth ? unitWithHealth->GetMaxHp() : 0.0f;
        case UnitStat::ATK:
            if (IUnitWithWeapon* weapon = UnitRef<IUnitWithWeapon>::Of(target).get())
                return weapon->GetWeaponDamage();
            return 0.0f;
    }
    return 0.0f;
}

void OneTimeUnitStatBasedDamage::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast) return;
    engine::Transform* target = cast->target.get();
    IUnitWithHealth* health = UnitRef<IUnitWithHealth>::Of(target).get();
    if (!health) return;
    // The percent is a plain factor: MAX_HP of 200 at 0.1 makes a blow of 20.
    std::shared_ptr<DamageInfo> blow =
        SkillBlow(*cast, GetMaxValue(unitStat, target, health) * damagePercent, isRangeAtk);
    health->DecrementHP(*blow);
}

// ---- share of the target's weapon ----

engine::Routine OneTimeWeaponPercentDamage::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

void OneTimeWeaponPercentDamage::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    if (!cast) return;
    engine::Transform* target = cast->target.get();
    IUnitWithHealth* health = UnitRef<IUnitWithHealth>::Of(target).get();
    IUnitWithWeapon* weapon = UnitRef<IUnitWithWeapon>::Of(target).get();
    // Health is required, a weapon is not: an unarmed target gets a blow of 0, while weapon damage
    // 60 at 0.5 gives 30.
    if (!health) return;
    const float atk = weapon ? weapon->GetWeaponDamage() : 0.0f;
    std::shared_ptr<DamageInfo> blow = SkillBlow(*cast, atk * damagePercentBasedOnAtk, isRangeAtk);
    health->DecrementHP(*blow);
}
