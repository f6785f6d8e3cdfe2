#pragma once
// The town's component types, registered by name so templates and messages can reach them. The
// app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the town controller (its Enable message and "Setup" routine), the town HUD and the rank ladder.
void RegisterTownComponents(engine::ComponentRegistry& registry);
