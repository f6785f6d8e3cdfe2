#pragma once
// The record of one skill use, from the caster's staff through the skillbook into the spawned
// effect and its fragments. Shared by reference; Clone is shallow, so a projectile or an area
// cast can give each hit its own target, template and strength while every copy still sees the
// one damage record of the blow that triggered the cast.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/records/DamageInfo.h"
#include "game/skills/SkillType.h"

class BaseSkillbook;
class BaseSkillEffect;
namespace SkillSystem {
class BaseAnimator;
}

class CastSkillInfo {
  public:
    engine::Ref<engine::Transform> caster;
    /// The unit whose "SpellEffects" container receives the effect.
    engine::Ref<engine::Transform> target;
    /// The victim of the blow that triggered the cast.
    engine::Ref<engine::Transform> beingAtkUnit;
    engine::Vector3 skillHitPos{};
    engine::Ref<BaseSkillbook> skillbook;
    /// The effect template to spawn (a projectile carries it to its hit).
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    /// The caster's skill animator, filled by an enemy's cast request.
    engine::Ref<SkillSystem::BaseAnimator> animator;
    /// The spawned effect, filled when it activates.
    engine::Ref<BaseSkillEffect> skillEffect;
    bool shieldDeflectAble = false;
    /// The blow behind a damage-bound cast; none otherwise.
    std::shared_ptr<DamageInfo> dmgInfo;
    float spellbookCoolDown = 0.0f;
    SkillId skillId = SkillId::STACKABLE;
    /// Strength factor on the effect's duration, damage, knockback or heal.
    float mtpEffect = 1.0f;

    CastSkillInfo() = default;

    /// A new record with every field copied; referenced objects and the damage record are shared.
    std::shared_ptr<CastSkillInfo> Clone() const { return std::make_shared<CastSkillInfo>(*this); }
};
