#pragma once
// The base of every fragment of a skill effect. The effect starts Activate with its cast record
// as a routine on the effect's object; the fragment applies its change, waits or listens, reverts
// and reports done through SkillDoneHandler. Effects are pooled: a disable (the return to the
// pool) runs the destroy-time clean-up, so a fragment stopped mid-wait still undoes its change,
// and its routine, owned by the effect, never resumes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "game/skills/CastSkillInfo.h"

class SkillFragment : public engine::Behaviour {
  public:
    /// The record of the activation in progress.
    std::shared_ptr<CastSkillInfo> info;
    /// The done-listeners; the owning effect is one.
    engine::Event<SkillFragment*> SkillDoneHandler;

    /// The whole activation of the fragment.
    virtual engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) = 0;
    /// Destroy-time clean-up: empties the done-listeners; subclasses undo their work first.
    virtual void OnDestroyCleanup() { SkillDoneHandler.RemoveAllListeners(); }
    /// Reverts the change (an ending effect with lingering graphics calls it).
    virtual void DisableFragment() { Revert(); }
    virtual void Apply(std::shared_ptr<CastSkillInfo> info) = 0;
    virtual void Revert() = 0;

    /// Reports the work over.
    void OnSkillDone() { SkillDoneHandler.Invoke(this); }

    void OnDisable() override { OnDestroyCleanup(); }
    void OnDestroy() override { OnDestroyCleanup(); }
};
