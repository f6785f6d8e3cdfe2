#pragma once
// Rows of poison shots. Every event of the caster's attack animation shoots one of three shots at
// random; a shot that hits a unit carrying poison marks turns them, half a second later, into a
// poison whose strength grows with the marks (a newer poison replaces the older). A caster low on
// health attacks more often in a row; its health is read again before every attack.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/skills/RapidFireSkillbook.h"

class CastPoisonSkillbook : public RapidFireSkillbook {
  public:
    engine::Ref<engine::SkeletonAnimation> skeAnimator;
    int attackInARow = 3;
    int attackInARowIfLowHP = 4;
    /// Absolute health below which the longer row is used.
    float lowHP = 500.0f;
    engine::Ref<BaseSkillEffect> poisonEffect;
    float markMultiplier = 1.0f;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    /// One of the three shots, at equal chance.
    ProjectileController* SpawnProjectile(const std::shared_ptr<CastSkillInfo>& info,
                                          const ProjectileInfo& projectileInfo) override;
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void OnPoisonHit(ProjectileController& projectile, engine::Transform* unitHit);
    /// Turns the unit's poison marks into the poison.
    void Poison(engine::Transform* unitHit);

    std::string_view typeName() const override { return "CastPoisonSkillbook"; }
    ENGINE_FIELDS(CastPoisonSkillbook,
                  ENGINE_FIELDS_BASE(RapidFireSkillbook) ENGINE_FIELD(skeAnimator) ENGINE_FIELD(attackInARow)
                      ENGINE_FIELD(attackInARowIfLowHP) ENGINE_FIELD(lowHP) ENGINE_FIELD(poisonEffect)
                          ENGINE_FIELD(markMultiplier))
};
