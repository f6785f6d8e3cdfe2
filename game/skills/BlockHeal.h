#pragma once
// Heals made from a blow: a blocked blow heals the caster by a share of it or by a fixed amount,
// a dodged blow heals the caster or the target by a share of the blow or of a unit's maximum
// health. Both act on the blow behind the cast, stay for their duration and then report done.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/SkillType.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;

class BlockHeal : public SkillFragment {
  public:
    float duration = 0.0f;
    float healPercentages = 0.0f;
    HealingSource healingSource = HealingSource::BLOCKED_DMG;
    float healAmount = 0.0f;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void BlockGainedHPFromBlockDamage(const CastSkillInfo& info, engine::Transform* caster);
    void BlockGainedHPFromFixedAmount(const CastSkillInfo& info, engine::Transform* caster);

    std::string_view typeName() const override { return "BlockHeal"; }
    ENGINE_FIELDS(BlockHeal, ENGINE_FIELD(duration) ENGINE_FIELD(healPercentages) ENGINE_FIELD(healingSource)
                                 ENGINE_FIELD(healAmount))
};

class DodgeHeal : public SkillFragment {
  public:
    float duration = 0.0f;
    HealingSource healingSource = HealingSource::DODGED_HP;
    float healPercentages = 0.0f;
    UnitRef<IUnitWithHealth> unitWithHealth;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void DodgeGainedHP(engine::Transform* caster, const DamageInfo& oriDmgInfo, float healPercentages);
    void DodgeGainedTargetMaxHp(engine::Transform* target, const DamageInfo& oriDmgInfo,
                                float healPercentages);

    std::string_view typeName() const override { return "DodgeHeal"; }
    ENGINE_FIELDS(DodgeHeal, ENGINE_FIELD(duration) ENGINE_FIELD(healingSource) ENGINE_FIELD(healPercentages))
};
