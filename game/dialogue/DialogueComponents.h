#pragma once
// The dialogue subsystem's component types. The app and the tests call this once per runtime.
namespace engine {
class ComponentRegistry;
}

/// Registers the dialogue handler, the tables, the reaction service and the sheet import.
void RegisterDialogueComponents(engine::ComponentRegistry& registry);
