#pragma once
// A spawned, pooled skill effect under a unit's "SpellEffects". Its fragments do the work; it
// starts them with the cast record, counts their done reports and ends itself when the last
// pending one reports. Reports beyond that, or while the effect is not live, change nothing, and
// an effect that is already ending is not ended twice. Without fragments it never ends by itself.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"
#include "game/skills/CastSkillInfo.h"
#include "game/skills/SkillAnimators.h"
#include "game/skills/SkillFragment.h"

class BaseSkillEffect : public CachedObject {
  public:
    engine::Ref<SkillSystem::BaseAnimator> onGoingAnimator;
    /// Chance in percent that the effect takes hold at all.
    int skillSuccessPercent = 100;
    /// Looping graphics; with them an ending effect lingers while they fade.
    engine::Ref<engine::ParticleSystem> loopParticles;
    float graphicLifeSpan = 5.0f;
    std::vector<engine::Ref<SkillFragment>> skillFragments;
    /// Fragments still running.
    int skillDoneCounter = 0;
    /// Activation only records the cast.
    bool alwaysFalse = false;
    std::shared_ptr<CastSkillInfo> castSkillInfo;
    /// Raised once when the effect ends, before the object goes back.
    engine::Event<BaseSkillEffect*> OnSkillEndEventHandler;

    /// The fragments on the object and its active children, gathered while none are kept.
    const std::vector<engine::Ref<SkillFragment>>& SkillFragments();

    /// The activation; the routine ends in its first step.
    engine::Routine Activate(std::shared_ptr<CastSkillInfo> newInfo);
    /// The success roll.
    bool ShouldActivate(const std::shared_ptr<CastSkillInfo>& newInfo);
    /// A fragment's done report.
    void OnDone(SkillFragment* obj);
    /// Ends the effect: back to the pool at once, or after the looping graphics faded.
    void DestroySkillEffect();

    void OnEnable() override;
    void OnDisable() override;

    std::string_view typeName() const override { return "BaseSkillEffect"; }
    ENGINE_FIELDS(BaseSkillEffect,
                  ENGINE_FIELD(onGoingAnimator) ENGINE_FIELD(skillSuccessPercent) ENGINE_FIELD(loopParticles)
                      ENGINE_FIELD(graphicLifeSpan) ENGINE_FIELD(alwaysFalse))

  private:
    void Release();
    void End();
    bool ending_ = false;
    engine::Tween releaseTween_;
};
