#pragma once
namespace engine {
class ComponentRegistry;
}

/// Registers the skill subsystem's component types.
void RegisterSkillComponents(engine::ComponentRegistry& registry);
