#pragma once
// The game frame's component types, registered by name so templates can carry them. The app and
// the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the localization labels, the asset cache and the XML reader.
void RegisterFrameComponents(engine::ComponentRegistry& registry);
