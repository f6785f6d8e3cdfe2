#pragma once
// Skill animators: what a skillbook plays while it casts and whose skill trigger releases the
// effect. A particle animator triggers at once, inside Play; a skeleton animator triggers on a
// delayed call or on the skeleton's own events. Every delayed call runs on real time and dies
// with ResetAnimator, which a skillbook reset runs.
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

namespace SkillSystem {

class BaseAnimator;

/// Who raised a trigger and, for a skeleton's event, a copy of that event.
struct AnimTriggerInfo {
    engine::Ref<BaseAnimator> animator;
    bool hasSpineEvent = false;
    engine::EventData spineEvent;
};

class BaseAnimator : public engine::Behaviour {
  public:
    using TriggerEvent = engine::Event<const AnimTriggerInfo&>;
    /// The skill trigger: the moment the effect takes hold.
    TriggerEvent OnSkillTriggeredEventHandler;
    /// Every animation event.
    TriggerEvent OnAnimTriggeredEventHandler;

    virtual void Play() = 0;
    /// Seconds the cast animation lasts.
    virtual float GetAnimLength() = 0;
    virtual void ResetAnimator() = 0;

    void OnSkillTriggered(const AnimTriggerInfo& info) { OnSkillTriggeredEventHandler.Invoke(info); }
    void OnAnimTriggered(const AnimTriggerInfo& info) { OnAnimTriggeredEventHandler.Invoke(info); }

  protected:
    AnimTriggerInfo MakeInfo() {
        AnimTriggerInfo info;
        info.animator = engine::Ref<BaseAnimator>(this);
        return info;
    }
};

class ParticleSystemAnimator : public BaseAnimator {
  public:
    engine::Ref<engine::ParticleSystem> particles;
    bool loop = false;

    /// Starts the particles and raises the skill trigger before returning.
    void Play() override;
    float GetAnimLength() override { return 0.0f; }
    void ResetAnimator() override {}

    std::string_view typeName() const override { return "ParticleSystemAnimator"; }
    ENGINE_FIELDS(ParticleSystemAnimator, ENGINE_FIELD(particles) ENGINE_FIELD(loop))
};

class SkeletonAnimator : public BaseAnimator {
  public:
    engine::Ref<engine::SkeletonAnimation> skeAnim;
    std::string initAnimName;
    std::string animName;
    std::string endAnimName;
    bool loopAnim = false;
    float animLength = 0.0f;
    /// The skeleton's events raise the skill trigger instead of a timer.
    bool useAnimEventTrigger = false;
    float triggerTime = -1.0f;
    engine::Tween initDelayTween;
    engine::Tween triggerTween;
    engine::Tween playEndAnimTween;

    void Start() override;
    void OnDestroy() override;
    void Play() override;
    /// Plays animName and schedules the trigger and the end animation.
    void PlayAnim(bool loop);
    float GetAnimLength() override;
    void ResetAnimator() override;
    /// Keeps the fields consistent: an end animation raises the trigger itself.
    void EndAnimNameCallBack();

    std::string_view typeName() const override { return "SkeletonAnimator"; }
    ENGINE_FIELDS(SkeletonAnimator,
                  ENGINE_FIELD(skeAnim) ENGINE_FIELD(initAnimName) ENGINE_FIELD(animName)
                      ENGINE_FIELD(endAnimName) ENGINE_FIELD(loopAnim) ENGINE_FIELD(animLength)
                          ENGINE_FIELD(useAnimEventTrigger) ENGINE_FIELD(triggerTime))

  private:
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
};

}  // namespace SkillSystem
