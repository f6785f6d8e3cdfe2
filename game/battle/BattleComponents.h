#pragma once
// The battle's component types and named routines. The app and the tests call this once per
// runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the battle controller (its Enable message and its "Setup" routine) and the knight.
void RegisterBattleComponents(engine::ComponentRegistry& registry);
