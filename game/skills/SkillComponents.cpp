#include "game/skills/SkillComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/skills/BaseSkillbook.h"

void RegisterSkillComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseSkillbook>("BaseSkillbook");
}
