#pragma once
// The component types of floating text, particles and effects, skeleton glue, the route
// background and the cameras, registered by name so templates can carry them. The app and the
// tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the floating-text, effect, skeleton-glue, background and camera components.
void RegisterEffectComponents(engine::ComponentRegistry& registry);
