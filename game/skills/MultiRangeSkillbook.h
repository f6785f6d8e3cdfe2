#pragma once
// A volley: one projectile per skill trigger of the cast animation, in the order of its entries.
// It listens to the animator and clears its flag before the animator plays, so an animator that
// triggers inside Play still releases the first shot. Without a cast animator no trigger ever
// comes; the content check reports such a skillbook.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/battle/ProjectileInfo.h"
#include "game/skills/BaseSkillbook.h"

class MultiRangeSkillbook : public ChannelSkillbook {
  public:
    std::vector<ProjectileInfo> projectileInfos;
    int currentTriggerCount = 0;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    /// Counts the trigger; the last one of the volley lets go of the animator.
    void OnSkillTriggeredEventHandler(const SkillSystem::AnimTriggerInfo& animTriggerInfo) override;
    void ResetSkillbook() override;

    std::string_view typeName() const override { return "MultiRangeSkillbook"; }
    ENGINE_FIELDS(MultiRangeSkillbook, ENGINE_FIELDS_BASE(ChannelSkillbook) ENGINE_FIELD(projectileInfos))

  private:
    void Unsubscribe(SkillSystem::BaseAnimator* animator);
};
