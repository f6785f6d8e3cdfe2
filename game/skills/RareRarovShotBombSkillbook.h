#pragma once
// A volley of bombs, one per entry: the entry's animation plays, the first skeleton event of it
// shoots the entry's bomb, and the next entry waits as long again as that event took to come.
// A deflectable bomb that meets the knight's raised shield flies back from him.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/ProjectileInfo.h"
#include "game/skills/BaseSkillbook.h"

class ProjectileController;

class RareRarovShotBombSkillbook : public ChannelSkillbook {
  public:
    std::vector<ProjectileInfo> projectileInfos;
    engine::Ref<engine::SkeletonAnimation> animator;
    bool animationTriggered = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
    /// The hit interrupt; lets go of the skeleton first.
    void OnSkillTerminated(DamageInfo& info);
    void OnDeflect(ProjectileController& projectile, engine::Transform* unitHit);

    std::string_view typeName() const override { return "RareRarovShotBombSkillbook"; }
    ENGINE_FIELDS(RareRarovShotBombSkillbook,
                  ENGINE_FIELDS_BASE(ChannelSkillbook) ENGINE_FIELD(projectileInfos) ENGINE_FIELD(animator))

  private:
    void Unsubscribe();
    engine::Ref<engine::Transform> caster_;
};
