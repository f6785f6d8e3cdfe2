#pragma once
// The game's component types, registered with the runtime's registry so templates and messages
// can name them. The app and the test fixture call this right after booting the engine.
namespace engine {
class ComponentRegistry;
}

/// Registers every game subsystem's component types.
void RegisterGameComponents(engine::ComponentRegistry& registry);
/// The same, on the current runtime's registry (logs when there is none).
void RegisterGameComponents();
