#pragma once
// The quest subsystem's component types. The app and the tests call this once per runtime.
namespace engine {
class ComponentRegistry;
}

/// Registers the quest handler and the quest-progress overlay.
void RegisterQuestComponents(engine::ComponentRegistry& registry);
