#pragma once
// The quest subsystem's component types. The app and the tests call this once per runtime.
namespace engine {
class ComponentRegistry;
}

/// Registers the quest handler and board, the quest-progress overlay, the achievements and the
/// defeat-flow controller with its rules.
void RegisterQuestComponents(engine::ComponentRegistry& registry);
