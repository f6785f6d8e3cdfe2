#pragma once
// The divisions' component types. The app and the tests call this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the division client, its screens and the three division NPC services.
void RegisterDivisionComponents(engine::ComponentRegistry& registry);
