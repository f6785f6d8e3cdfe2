#pragma once
// The game's component types, registered with the runtime's registry so templates and messages
// can name them. The app and the test fixture call this right after booting the engine.
namespace engine {
class ComponentRegistry;
}
class FrameHooks;

/// Registers every game subsystem's component types.
void RegisterGameComponents(engine::ComponentRegistry& registry);
/// Registers every library's steps with the frame's hook lists.
void RegisterGameHooks(FrameHooks& hooks);
/// Both, on the current runtime's registry and lists (logs when there is no registry).
void RegisterGameComponents();
