#pragma once
// The holder of a unit's skillbooks. It sits on a child of the unit (its owner is that child's
// parent) and casts the books it owns. A unit with no skillbooks still carries one, so every
// caller can ask it for ready books and tell it of enables and disables.
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "game/frame/CachedObject.h"

class BaseSkillbook;

class BaseSkillStaff : public CachedObject {
  public:
    /// Raised when a cast routine of the staff ends by itself.
    engine::Event<BaseSkillStaff&> OnFinishCastSkill;

    /// The unit: the parent of the staff's object.
    engine::Transform* Owner();
    /// The owned skillbooks in cast order.
    const std::vector<BaseSkillbook*>& OwnedSkillbooks() const { return ownedSkillbooks_; }
    /// The owned books that may be cast now, in owned order.
    std::vector<BaseSkillbook*> GetReadySkillbooks() const;
    /// Cooldowns cleared and running casts stopped on every owned book.
    void ResetSkillbooks();
    /// Starts the cast of an owned book; OnFinishCastSkill follows when it ends.
    void CastSkill(BaseSkillbook* skillbook);
    /// Stops the latest cast when one was started; OnFinishCastSkill is not raised.
    virtual void StopCastCurrentSkill();
    /// The owner's enable and disable reach the staff through these.
    virtual void OnUnitEnabled() {}
    virtual void OnUnitDisabled() { ResetSkillbooks(); }

  protected:
    engine::Routine CastRoutine(BaseSkillbook* skillbook);

    BaseSkillbook* currentSkillbook = nullptr;
    std::vector<BaseSkillbook*> ownedSkillbooks_;
    engine::RoutineHandle castSkillCoroutine;
};

/// The staff of the knight and of every enemy.
class SatchelierStaff : public BaseSkillStaff {
  public:
    std::string_view typeName() const override { return "SatchelierStaff"; }
};
