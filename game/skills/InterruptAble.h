#pragma once
// Lets a blow to the target break its whole skill effect: while the fragment waits, the target's
// received-damage event ends the effect at once, and every fragment of it undoes its change.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;

class InterruptAble : public SkillFragment {
  public:
    float duration = 0.0f;
    engine::Ref<engine::Transform> target;
    UnitRef<IUnitWithHealth> targetWithHealth;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    void TargetWithHealth_OnReceivedDamageEventHandler(DamageInfo& obj);

    std::string_view typeName() const override { return "InterruptAble"; }
    ENGINE_FIELDS(InterruptAble, ENGINE_FIELD(duration))

  private:
    void Unsubscribe();
};
