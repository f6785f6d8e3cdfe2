#pragma once
// The main controller's component type, the memory guard and the in-game message panel they use.
// The app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers MainController (with its Enable message), ScMemoryController and NativeMessageController.
void RegisterMainControllerComponents(engine::ComponentRegistry& registry);
