/*
 * Deals damage from a routine whose handle is kept in coApply, so that a new Apply or a Revert can
 * stop the running ticks first. Each pass builds a fresh damage record, hands it to the target's
 * health and adds to the elapsed count that decides the end. Activate itself returns at once.
 */
#include "game/skills/DamageOverTime.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/frame/Yielders.h"
#include "game/skills/UnitRef.h"

engine::Routine DamageOverTime::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(std::move(cast));
    co_return;
}

void DamageOverTime::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    StopCOApplyCoroutine();
    if (gameObject()->activeInHierarchy()) coApply = StartRoutine(COApply(std::move(cast)));
}

void DamageOverTime::Revert() {
    StopCOApplyCoroutine();
    OnSkillDone();
}

void DamageOverTime::StopCOApplyCoroutine() {
    if (!coApply.empty()) StopRoutine(coApply);
    coApply = {};
}

float DamageOverTime::GetFinalDuration(float d, float effectiveness) const {
    // A duration of 10 with an effectiveness of 0.5 becomes 5.
    return std::clamp(d * effectiveness, 0.0f, 999.0f);
}

std::shared_ptr<DamageInfo> DamageOverTime::GetDmgInfo(const CastSkillInfo& cast,
                                                       IUnitWithStatBuffs* casterBuffs) {
    auto d = std::make_shared<DamageInfo>();
    d->attacker = cast.caster;
    d->victim = cast.target;
    d->isRangeAtk = isRangeAtk;
    d->accuracyPass = true;
    const float r = engine::Random::Range(0.0f, 1.0f);
    d->isCritical = r <= criticalRate;
    float base = engine::Random::Range(damageRange.x, damageRange.y);
    if (d->isCritical && casterBuffs)
        if (std::shared_ptr<CharData::Stat> stats = casterBuffs->GetCharStat()) base *= stats->CRITDMG();
    // A base of 10 with a critical factor of 1.5 and a strength of 2 deals 30.
    d->pureDamage = d->damage = base * cast.mtpEffect;
    d->isReturnDmg = true;
    d->blockable = false;
    return d;
}

engine::Routine DamageOverTime::COApply(std::shared_ptr<CastSkillInfo> cast) {
    UnitRef<IUnitWithHealth> target = UnitRef<IUnitWithHealth>::Of(cast->target.get());
    UnitRef<IUnitWithStatBuffs> targetBuffs = UnitRef<IUnitWithStatBuffs>::Of(cast->target.get());
    UnitRef<IUnitWithStatBuffs> casterBuffs = UnitRef<IUnitWithStatBuffs>::Of(cast->caster.get());
    float finalDuration = duration;
    if (IUnitWithStatBuffs* b = targetBuffs.get(); b && b->HasShielded())
        finalDuration = GetFinalDuration(duration, effectivenessWhenTargetIsShielded);
    float elapsed = 0.0f;
    while (true) {
        IUnitWithHealth* health = target.get();
        if (health && !health->IsEventHappening()) {
            std::shared_ptr<DamageInfo> tick = GetDmgInfo(*cast, casterBuffs.get());
            health->DecrementHP(*tick);
        }
        // Health is looked up again because the tick just dealt may have changed the target's
        // state; if a scripted moment has begun, this tick does not count.
        health = target.get();
        if (health && !health->IsEventHappening()) elapsed += interval;
        // With an interval of 1 and a duration of 3, ticks fall at 0, 1 and 2 seconds. At strength
        // 2 there are still three, but 0.5 seconds apart, since elapsed grows by the full
        // interval.
        if (finalDuration != -1.0f && finalDuration <= elapsed) break;
        // No strength, or no interval, would never bring the next tick: the ticks are over.
        if (cast->mtpEffect <= 0.0f || interval <= 0.0f) break;
        co_await Yielders::Get(interval / cast->mtpEffect);
    }
    // The handle is emptied before reporting, so a later Revert does not try to stop a routine
    // that has ended.
    coApply = {};
    OnSkillDone();
}
