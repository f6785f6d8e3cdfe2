#pragma once
// Damage in ticks: one tick at once and then one every interval until the ticks add up to the
// duration (-1: until the effect ends). The strength makes ticks both harder and faster. Time
// the target spends in a scripted moment neither hurts nor counts. The ticks run on the
// fragment's own object, so they stop when the effect goes back to its pool.
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"

class IUnitWithStatBuffs;

class DamageOverTime : public SkillFragment {
  public:
    /// x the least and y the greatest damage of one tick.
    engine::Vector2 damageRange{};
    bool isRangeAtk = false;
    /// Seconds between ticks, and the time one tick counts for.
    float interval = 1.0f;
    /// Seconds the ticks must add up to; -1 for no end.
    float duration = 0.1f;
    float effectivenessWhenTargetIsShielded = 1.0f;
    /// Chance of a critical tick, 0 to 1.
    float criticalRate = 0.0f;
    engine::RoutineHandle coApply;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    /// Starts the ticks again from the first.
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    /// The tick routine.
    engine::Routine COApply(std::shared_ptr<CastSkillInfo> info);
    void StopCOApplyCoroutine();
    /// One tick's record, with its critical roll.
    std::shared_ptr<DamageInfo> GetDmgInfo(const CastSkillInfo& info,
                                           IUnitWithStatBuffs* casterWithStatBuffs);
    /// The duration against a shielded target: clamped to 0 .. 999.
    float GetFinalDuration(float duration, float effectivenessWhenTargetIsShielded) const;

    std::string_view typeName() const override { return "DamageOverTime"; }
    ENGINE_FIELDS(DamageOverTime, ENGINE_FIELD(damageRange) ENGINE_FIELD(isRangeAtk) ENGINE_FIELD(interval)
                                      ENGINE_FIELD(duration) ENGINE_FIELD(effectivenessWhenTargetIsShielded)
                                          ENGINE_FIELD(criticalRate))
};
