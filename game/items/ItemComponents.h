#pragma once
// The items' component types. The app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the inventory, the offers and the item screens.
void RegisterItemComponents(engine::ComponentRegistry& registry);
