#pragma once
// The quest subsystem's component types. The app and the tests call this once per runtime.
namespace engine {
class ComponentRegistry;
}

/// Registers the quest handler, the quest-progress overlay and the achievements.
void RegisterQuestComponents(engine::ComponentRegistry& registry);
