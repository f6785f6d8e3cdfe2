#pragma once
// The presentation layer's component types, registered by name so templates can carry them. The
// app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the popup, panel, fade, dialog and button components.
void RegisterPresentationComponents(engine::ComponentRegistry& registry);
