#pragma once
// A wind blast: the caster's start, loop and end animations raise "charge", "loop" and "end"
// events, each shooting its own projectile; an environment effect blows at the caster meanwhile.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/skills/RapidFireSkillbook.h"

class BlowWindSkillbook : public RapidFireSkillbook {
  public:
    engine::Ref<engine::SkeletonAnimation> animator;
    float loopAnimLength = 6.0f;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);

    std::string_view typeName() const override { return "BlowWindSkillbook"; }
    ENGINE_FIELDS(BlowWindSkillbook,
                  ENGINE_FIELDS_BASE(RapidFireSkillbook) ENGINE_FIELD(animator) ENGINE_FIELD(loopAnimLength))
};
