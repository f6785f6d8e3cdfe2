#pragma once
// The items' component types. The app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the inventory and the treasure screen.
void RegisterItemComponents(engine::ComponentRegistry& registry);
