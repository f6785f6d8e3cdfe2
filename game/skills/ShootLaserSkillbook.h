#pragma once
// A boss laser that ends in a soul burn on the knight. Its "start" and "loop" events shoot the
// shots that lay soul marks; once the knight is near, the burn casts its effect with one step of
// strength per mark (0 without marks: it still casts) and takes the marks off. The caster's
// defeat burns too, a tenth of a second later.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/skills/RapidFireSkillbook.h"

class EnemyController;

class ShootLaserSkillbook : public RapidFireSkillbook {
  public:
    static constexpr float BURN_REACH = 600.0f;
    static constexpr const char* SOUL_MARK_NAME = "soul_mark_effect";

    engine::Ref<engine::SkeletonAnimation> animator;
    float loopAnimLength = 6.0f;
    engine::Ref<BaseSkillEffect> soulEaterEffect;
    std::string castSoulEffectAnimName;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void OnReceivedDamageWhenCasting(DamageInfo& info);
    void OnCasterDefeated();
    /// Counts and burns the target's soul marks.
    engine::Routine SoulBurn(engine::Ref<engine::Transform> target);

    std::string_view typeName() const override { return "ShootLaserSkillbook"; }
    ENGINE_FIELDS(ShootLaserSkillbook,
                  ENGINE_FIELDS_BASE(RapidFireSkillbook) ENGINE_FIELD(animator) ENGINE_FIELD(loopAnimLength)
                      ENGINE_FIELD(soulEaterEffect) ENGINE_FIELD(castSoulEffectAnimName))

  private:
    engine::Routine BurnAfterDefeat();
    void Unsubscribe();
    engine::Ref<engine::Transform> burnTarget_;
    engine::Ref<EnemyController> casterEnemy_;
};
