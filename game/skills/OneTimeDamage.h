#pragma once
// One-shot damage fragments: each deals one blow to the effect's target and reports done at once.
// They differ only in where the amount comes from: a fixed figure, the blow that triggered the
// cast (a reflection, which never reflects returned damage so two reflecting units cannot bounce
// a blow for ever), or one of the target's own figures. A target without health takes nothing.
#include <memory>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/SkillType.h"

class IUnitWithHealth;

class OneTimeDamage : public SkillFragment {
  public:
    float damage = 0.0f;
    bool isRangeAtk = false;
    /// Added when the target is a boss.
    float additionalDmgToBoss = 0.0f;
    float effectivenessWhenTargetIsShielded = 1.0f;
    /// Knock the knight back when this blow kills him.
    bool addArtificialKBIfUnitDies = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}
    /// The amount after the boss bonus and the shield effectiveness.
    float GetDamage(float damage, engine::Transform* target);

    std::string_view typeName() const override { return "OneTimeDamage"; }
    ENGINE_FIELDS(OneTimeDamage,
                  ENGINE_FIELD(damage) ENGINE_FIELD(isRangeAtk) ENGINE_FIELD(additionalDmgToBoss)
                      ENGINE_FIELD(effectivenessWhenTargetIsShielded) ENGINE_FIELD(addArtificialKBIfUnitDies))
};

/// Returns a share of the triggering blow to the target.
class OneTimeDamageInfoBasedDamage : public SkillFragment {
  public:
    float damagePercentBasedOnDmgInfo = 1.0f;
    bool isRangeAtk = false;
    bool returnMeleeAtk = true;
    bool returnRangeAtk = true;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    /// Only reports done.
    void Revert() override { OnSkillDone(); }
    /// The blow is no returned damage, hurt, and of a kind this fragment returns.
    static bool ShoudldReflect(const CastSkillInfo& info, bool returnMeleeAtk, bool returnRangeAtk);

    std::string_view typeName() const override { return "OneTimeDamageInfoBasedDamage"; }
    ENGINE_FIELDS(OneTimeDamageInfoBasedDamage,
                  ENGINE_FIELD(damagePercentBasedOnDmgInfo) ENGINE_FIELD(isRangeAtk)
                      ENGINE_FIELD(returnMeleeAtk) ENGINE_FIELD(returnRangeAtk))
};

/// A share of the target's maximum health or weapon damage.
class OneTimeUnitStatBasedDamage : public SkillFragment {
  public:
    float damagePercent = 1.0f;
    bool isRangeAtk = false;
    UnitStat unitStat = UnitStat::MAX_HP;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}
    static float GetMaxValue(UnitStat unitStat, engine::Transform* target, IUnitWithHealth* unitWithHealth);

    std::string_view typeName() const override { return "OneTimeUnitStatBasedDamage"; }
    ENGINE_FIELDS(OneTimeUnitStatBasedDamage,
                  ENGINE_FIELD(damagePercent) ENGINE_FIELD(isRangeAtk) ENGINE_FIELD(unitStat))
};

/// A share of the target's own weapon damage (not the caster's).
class OneTimeWeaponPercentDamage : public SkillFragment {
  public:
    float damagePercentBasedOnAtk = 1.0f;
    bool isRangeAtk = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}

    std::string_view typeName() const override { return "OneTimeWeaponPercentDamage"; }
    ENGINE_FIELDS(OneTimeWeaponPercentDamage, ENGINE_FIELD(damagePercentBasedOnAtk) ENGINE_FIELD(isRangeAtk))
};
