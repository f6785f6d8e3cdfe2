#pragma once
// Registration of the developer tools: their component types, the option page and their calls
// in the frame's hook lists.
namespace engine {
class ComponentRegistry;
}
class FrameHooks;

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);
/// The player-info post in the pause list, after the pause's save.
void RegisterDevtoolsHooks(FrameHooks& hooks);
