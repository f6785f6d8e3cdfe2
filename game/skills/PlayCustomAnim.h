#pragma once
// Presentation fragments: a custom animation on the knight or an enemy, a mirrored caster,
// particles at the caster, a stacking particle on the knight, and a graphic pinned where a unit's
// health bar stands. They change how a unit looks, never its figures.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/UnitRef.h"

class IUnitWithWeapon;

class PlayCustomAnim : public SkillFragment {
  public:
    float playAnimDuration = 1.3333f;
    std::string customKnockbackAnim;
    std::string customAnimName;
    bool revertAfterHitUnit = false;
    bool applyOnBoss = true;
    float effectivenessWhenTargetIsShielded = 1.0f;
    bool playCustomAnimWhenShielded = false;
    UnitRef<IUnitWithWeapon> unitWithWeapon;
    /// Applied and not yet undone; keeps one activation from applying twice.
    bool doneApply = false;
    /// The undo has run; keeps it from running twice.
    bool doneRevert = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    /// The boss rule.
    bool ShouldApply(const CastSkillInfo& info) const;
    float GetFinalDuration(const CastSkillInfo& castSkillInfo, float effectivenessWhenTargetIsShielded,
                           float statBuffDuration) const;
    void SetPlayerCustomAnimation(const CastSkillInfo& info, const std::string& animName, float duration);
    /// The caster's next hit ends the animation early.
    void UnitWithWeapon_OnAttackOpponent(DamageInfo& dmgInfo);

    std::string_view typeName() const override { return "PlayCustomAnim"; }
    ENGINE_FIELDS(PlayCustomAnim,
                  ENGINE_FIELD(playAnimDuration) ENGINE_FIELD(customKnockbackAnim)
                      ENGINE_FIELD(customAnimName) ENGINE_FIELD(revertAfterHitUnit) ENGINE_FIELD(applyOnBoss)
                          ENGINE_FIELD(effectivenessWhenTargetIsShielded)
                              ENGINE_FIELD(playCustomAnimWhenShielded))
};

/// Mirrors the caster for the whole life of its effect; the flat engine mirrors by a negative x
/// scale, and the health bar is mirrored back so it still reads left to right.
class FlipSprite : public SkillFragment {
  public:
    engine::Vector3 oriRot{};

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    /// The flip stays until the effect goes back to its pool.
    void Revert() override {}
    void DisableFragment() override {}
    void OnDestroyCleanup() override;
    /// Faces the caster's health bar by `euler` (y 180: mirrored).
    static void FlipHpBar(engine::Transform* caster, engine::Vector3 euler);
    void ResetRot(engine::Transform* caster, engine::Vector3 oriRot);

    std::string_view typeName() const override { return "FlipSprite"; }
    ENGINE_FIELDS(FlipSprite, ENGINE_FIELD(oriRot))

  private:
    float oriScaleX_ = 1.0f;
};

class SpawnParticles : public SkillFragment {
  public:
    std::vector<engine::Ref<engine::GameObject>> pooledParticles;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override { OnSkillDone(); }

    std::string_view typeName() const override { return "SpawnParticles"; }
    ENGINE_FIELDS(SpawnParticles, ENGINE_FIELD(pooledParticles))
};

/// Raises the knight's stacking particle by one play, spawning it first when none is alive.
class IncreaseParticleStack : public SkillFragment {
  public:
    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override {}

    std::string_view typeName() const override { return "IncreaseParticleStack"; }
};

/// Pins a graphic where an enemy's health bar stands when the effect starts.
class PosObjectBasedOnHPBar : public SkillFragment {
  public:
    engine::Ref<engine::Transform> graphicObject;
    float duration = 0.0f;
    engine::Vector3 offset{};
    bool applyOnBoss = true;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override { OnSkillDone(); }
    bool ShouldApply(const CastSkillInfo& info) const;

    std::string_view typeName() const override { return "PosObjectBasedOnHPBar"; }
    ENGINE_FIELDS(PosObjectBasedOnHPBar, ENGINE_FIELD(graphicObject) ENGINE_FIELD(duration)
                                             ENGINE_FIELD(offset) ENGINE_FIELD(applyOnBoss))
};
