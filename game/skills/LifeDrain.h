#pragma once
// Health moved between units: a life drain hurts the target by a share of the caster's weapon and
// heals the caster as much when hurt; suck blood heals the caster by a share of the blow that
// triggered the cast. Both act once and report done at once.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"

class LifeDrain : public SkillFragment {
  public:
    /// Multiplier of the caster's weapon damage.
    float lifeDrainPercent = 0.0f;
    bool isRangeAtk = false;
    /// Applied whether or not the target is shielded.
    float effectivenessWhenTargetIsShielded = 1.0f;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}

    std::string_view typeName() const override { return "LifeDrain"; }
    ENGINE_FIELDS(LifeDrain, ENGINE_FIELD(lifeDrainPercent) ENGINE_FIELD(isRangeAtk)
                                 ENGINE_FIELD(effectivenessWhenTargetIsShielded))
};

class SuckBlood : public SkillFragment {
  public:
    /// Percent of the triggering blow's damage.
    float suckBloodPercent = 0.0f;
    bool isRangeAtk = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}

    std::string_view typeName() const override { return "SuckBlood"; }
    ENGINE_FIELDS(SuckBlood, ENGINE_FIELD(suckBloodPercent) ENGINE_FIELD(isRangeAtk))
};
