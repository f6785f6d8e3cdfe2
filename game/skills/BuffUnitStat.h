#pragma once
// Stat buffs from a skill effect. The fragment adds its own modifier object and takes exactly
// that one off again, so equal buffs from other fragments stay. The base buff lasts a time (or
// the casting spell book's cooldown) and, while applied, is what the mark-counting skillbooks
// count; the active kind ends at the caster's next blow, the passive kind half a second of real
// time after the caster is hit. Neither subclass marks itself applied, so neither counts as a mark.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/playerdata/StatBuffInfo.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;
class IUnitWithStatBuffs;
class IUnitWithWeapon;

class BuffUnitStat : public SkillFragment {
  public:
    /// The modifier this fragment adds and removes: this very object.
    std::shared_ptr<StatBuffInfo> statBuffInfo = std::make_shared<StatBuffInfo>();
    /// Lasts the casting spell book's cooldown instead of statBuffDuration.
    bool useSpellbookCoolDown = false;
    float statBuffDuration = 0.0f;
    bool applyOnBoss = true;
    float effectivenessWhenTargetIsShielded = 1.0f;
    /// Seconds before the buff is added.
    float delay = 0.0f;
    UnitRef<IUnitWithStatBuffs> unit;
    bool isApplied = false;

    const std::shared_ptr<StatBuffInfo>& GetStatBuffInfo() const { return statBuffInfo; }
    bool IsApplied() const { return isApplied; }

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    /// The boss rule.
    bool ShouldApply(const CastSkillInfo& info);
    /// statBuffDuration x strength, scaled by the effectiveness against a shielded target.
    float GetFinalDuration(const CastSkillInfo& castSkillInfo, float effectivenessWhenTargetIsShielded,
                           float statBuffDuration);

    std::string_view typeName() const override { return "BuffUnitStat"; }
    ENGINE_FIELDS_DECLARE(BuffUnitStat);
};

/// A buff on the target that lasts until the caster's next blow (or the duration).
class ActiveBuffUnitStat : public BuffUnitStat {
  public:
    UnitRef<IUnitWithWeapon> unitWithWeapon;
    /// The target; apart from the base's unit.
    UnitRef<IUnitWithStatBuffs> unit;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void UnitWithWeapon_OnAttackOpponent(DamageInfo& dmgInfo);

    std::string_view typeName() const override { return "ActiveBuffUnitStat"; }
    ENGINE_FIELDS(ActiveBuffUnitStat, ENGINE_FIELDS_BASE(BuffUnitStat))

  private:
    void End();
};

/// A buff on the target that lasts until half a second after the caster is hit.
class PassiveBuffUnitStat : public BuffUnitStat {
  public:
    UnitRef<IUnitWithHealth> unitWithHealth;
    UnitRef<IUnitWithStatBuffs> unitWithBuff;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    /// Takes the buff off; reports nothing.
    void Revert() override;
    void OnDestroyCleanup() override;
    void OnReceivedDamageEventHandler(DamageInfo& info);

    std::string_view typeName() const override { return "PassiveBuffUnitStat"; }
    ENGINE_FIELDS(PassiveBuffUnitStat, ENGINE_FIELDS_BASE(BuffUnitStat))

  private:
    engine::Tween endCall_;
};

/// The applied base buffs of that stat under the unit's "SpellEffects": its marks.
int CountMarks(engine::Transform* unit, StatType mark);
