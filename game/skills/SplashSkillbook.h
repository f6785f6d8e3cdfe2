#pragma once
// One effect on every unit of a side within a radius of the caster. The side follows from the
// caster's tag and the target type; a caster of any other tag aims at the knight. Like effects
// are not removed, and neither the enable flag nor the delay is used.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/skills/BaseSkillbook.h"

class SplashSkillbook : public ChannelSkillbook {
  public:
    float splashRadius = 100.0f;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    /// The units the splash reaches, in registry order.
    std::vector<engine::Transform*> FindTargets(engine::Transform* caster) const;

    std::string_view typeName() const override { return "SplashSkillbook"; }
    ENGINE_FIELDS(SplashSkillbook, ENGINE_FIELDS_BASE(ChannelSkillbook) ENGINE_FIELD(splashRadius))
};
