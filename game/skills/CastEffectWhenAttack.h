#pragma once
// Trigger fragments: they change no unit themselves, but listen to a unit's damage chains for a
// while and, when a blow qualifies, cast a further effect from a template they carry. The further
// effect is not counted by the effect that cast it: it ends by its own fragments. A target type
// that chooses no unit casts nothing.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;
class IUnitWithStatBuffs;
class IUnitWithWeapon;

/// Spawns prefab under `placeUnder`'s "SpellEffects" and activates it on `chosen` with a fresh
/// record from `caster`, as a routine of `owner`; the live effect, or null when none was spawned.
/// With onlyWhenActive the effect is spawned but left unactivated while owner is out of the scene.
BaseSkillEffect* CastFurtherSkillEffect(SkillFragment* owner, BaseSkillEffect* prefab,
                                        engine::Transform* caster, engine::Transform* chosen,
                                        engine::Transform* placeUnder, bool onlyWhenActive);

/// Casts on the caster when its first blow after activation lands on a raised shield.
class CastEffectWhenAttack : public SkillFragment {
  public:
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    float duration = 0.0f;
    UnitRef<IUnitWithWeapon> casterWithAttack;
    std::shared_ptr<DamageInfo> dmgInfo;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    void OnAttackPlayer(DamageInfo& dmgInfo);
    static bool ShouldCastSkillEffect(const DamageInfo& dmgInfo) { return dmgInfo.isVictimShielded; }
    void CastSkillEffectOnTarget();

    std::string_view typeName() const override { return "CastEffectWhenAttack"; }
    ENGINE_FIELDS(CastEffectWhenAttack, ENGINE_FIELD(skillEffectPrefab) ENGINE_FIELD(duration))

  private:
    void Unsubscribe();
};

/// Casts on the attacker when a charged attacker's blow on the target knocks the attacker back.
class CastEffectWhenDamaged : public SkillFragment {
  public:
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    float duration = 0.0f;
    bool onlyWorkOnce = true;
    bool onlyCastWhenPlayerCharged = true;
    UnitRef<IUnitWithHealth> targetWithHealth;
    /// The attacker of the last blow examined; kept across uses of the pooled object.
    UnitRef<IUnitWithStatBuffs> targetWithStatBuffs;
    std::shared_ptr<DamageInfo> dmgInfo;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    void OnReceivedDamageEventHandler(DamageInfo& dmgInfo);
    bool ShouldCast(engine::Transform* attacker, IUnitWithStatBuffs* attackerWithStatBuffs) const;
    void TargetWithStatBuffs_OnPreKnockback();
    static bool GetIsAttackerKb(IUnitWithStatBuffs* attackerWithCharStat);
    void ApplySkillEffectToTarget();

    std::string_view typeName() const override { return "CastEffectWhenDamaged"; }
    ENGINE_FIELDS(CastEffectWhenDamaged,
                  ENGINE_FIELD(skillEffectPrefab) ENGINE_FIELD(duration) ENGINE_FIELD(onlyWorkOnce)
                      ENGINE_FIELD(onlyCastWhenPlayerCharged))
};

/// Casts once, on activation, when the blow behind a unit-bound cast was a critical or dodged.
class CastEffectWhenUnitBindTriggered : public SkillFragment {
  public:
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    SkillTargetType targetType = SkillTargetType::SELF;
    bool triggeredWhenCritical = false;
    bool triggeredWhenDodge = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}
    static bool IsCondTrue(const DamageInfo& dmgInfo, bool triggeredWhenCritical, bool triggeredWhenDodge);

    std::string_view typeName() const override { return "CastEffectWhenUnitBindTriggered"; }
    ENGINE_FIELDS(CastEffectWhenUnitBindTriggered,
                  ENGINE_FIELD(skillEffectPrefab) ENGINE_FIELD(targetType) ENGINE_FIELD(triggeredWhenCritical)
                      ENGINE_FIELD(triggeredWhenDodge))
};

/// Casts once for every blow the caster blocks while it listens.
class PassiveCastSkill : public SkillFragment {
  public:
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    SkillTargetType targetType = SkillTargetType::SELF;
    float duration = 0.5f;
    UnitRef<IUnitWithHealth> unitWithHealth;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    void UnitWithHealth_OnSkillReceivedDamageEventHandler(DamageInfo& dmgInfo);

    std::string_view typeName() const override { return "PassiveCastSkill"; }
    ENGINE_FIELDS(PassiveCastSkill,
                  ENGINE_FIELD(skillEffectPrefab) ENGINE_FIELD(targetType) ENGINE_FIELD(duration))

  private:
    void Unsubscribe();
};
