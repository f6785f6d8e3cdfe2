#pragma once
// A drilling attack: the caster plays its start, loop and end animations while the effect runs;
// a blow the knight takes meanwhile shows the drill particle at the attacker. Unlike the channel
// skillbooks it starts its cooldown only at its very end.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/presentation/effects/ParticleType.h"
#include "game/skills/BaseSkillbook.h"

class PlayerController;

class DrillSkillbook : public BaseSkillbook {
  public:
    engine::Ref<engine::SkeletonAnimation> skeAnim;
    std::string initAnimName;
    std::string loopAnimName;
    float loopAnimLenght = 0.0f;
    std::string endAnimName;
    ParticleType particleType = ParticleType::NONE;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void ResetSkillbook() override;
    /// The knight took a blow during the drill.
    void OnKnightReceivedDamage(DamageInfo& info);

    std::string_view typeName() const override { return "DrillSkillbook"; }
    ENGINE_FIELDS(DrillSkillbook,
                  ENGINE_FIELDS_BASE(BaseSkillbook) ENGINE_FIELD(skeAnim) ENGINE_FIELD(initAnimName)
                      ENGINE_FIELD(loopAnimName) ENGINE_FIELD(loopAnimLenght) ENGINE_FIELD(endAnimName)
                          ENGINE_FIELD(particleType))

  private:
    void UnsubscribeKnight();
    engine::Ref<PlayerController> subscribedKnight_;
};
