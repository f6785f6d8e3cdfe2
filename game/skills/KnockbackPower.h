#pragma once
// Pushes the effect's target back once: an enemy by the runner's enemy knockback, the knight
// through his knockback decision (where his raised shield may soften the push).
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"

class PlayerController;

class KnockbackPower : public SkillFragment {
  public:
    float knockbackPower = 100.0f;
    /// The push counts as ranged.
    bool isRange = true;
    /// Only against the knight.
    float effectivenessWhenTargetIsShielded = 1.0f;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}
    /// The power against the knight: strength, then the shield effectiveness when shielded.
    float GetKnockbackPower(PlayerController* player);

    std::string_view typeName() const override { return "KnockbackPower"; }
    ENGINE_FIELDS(KnockbackPower, ENGINE_FIELD(knockbackPower) ENGINE_FIELD(isRange)
                                      ENGINE_FIELD(effectivenessWhenTargetIsShielded))
};
