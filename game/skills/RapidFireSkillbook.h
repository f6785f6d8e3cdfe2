#pragma once
// Timed bursts of projectiles released by the caster's animation events: an optional opening
// shot, a burst of shots until the cast animation's skill trigger, an optional closing shot.
// The events are told apart by name (first match: burst, opening, closing), so a burst name equal
// to the opening or closing one would leave the cast waiting for ever; the content check reports
// such a skillbook. A blow to the caster (returned damage aside) stops the cast.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/battle/ProjectileInfo.h"
#include "game/presentation/effects/ParticleType.h"
#include "game/skills/BaseSkillbook.h"

class BaseParticlesManipulator;
class ProjectileController;

class RapidFireSkillbook : public ChannelSkillbook {
  public:
    ProjectileInfo initProjectileInfo;
    ProjectileInfo projectileInfo;
    ProjectileInfo endProjectileInfo;
    std::string initAnimTriggerProjectileName = "shoot";
    std::string animTriggerProjectileName = "shoot";
    std::string endAnimTriggerProjectileName = "shoot";
    /// An environment effect shown at the caster during the burst.
    ParticleType particleType = ParticleType::NONE;
    bool initProjectileTriggered = false;
    bool projectileTriggered = false;
    bool endProjectileTriggered = false;
    engine::Ref<BaseParticlesManipulator> enviromentParticle;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void ResetSkillbook() override;
    /// A shot of those settings carrying a clone of the record with their effect.
    virtual ProjectileController* SpawnProjectile(const std::shared_ptr<CastSkillInfo>& info,
                                                  const ProjectileInfo& projectileInfo);
    void OnAnimTriggeredEventHandler(const SkillSystem::AnimTriggerInfo& animTriggerInfo);
    void OnReceivedDamageEventHandlerWhenCastingSkill(DamageInfo& info);

    std::string_view typeName() const override { return "RapidFireSkillbook"; }
    ENGINE_FIELDS_DECLARE(RapidFireSkillbook);

  protected:
    /// Subscribes the shared hit interrupt on the caster's health.
    void SubscribeHitInterrupt(engine::Transform* caster);
    void UnsubscribeHitInterrupt();
    /// The registered environment effect of particleType (spawned when none is), at the caster.
    void ShowEnvironmentParticle(engine::Transform* caster, bool spawnWhenRegistryEmpty);
    void HideEnvironmentParticle();
};
