#pragma once
// The component types of the tooltips, small widgets and the settings, name-entry, title,
// splash, credits, profile and pause screens, registered by name so templates can carry them.
namespace engine {
class ComponentRegistry;
}

/// Registers the screen and widget components (RegisterPresentationComponents calls it).
void RegisterScreenComponents(engine::ComponentRegistry& registry);
