#pragma once
// The main controller's component type and the memory guard.
// The app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers MainController (with its Enable message) and ScMemoryController.
void RegisterMainControllerComponents(engine::ComponentRegistry& registry);
