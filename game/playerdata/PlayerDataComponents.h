#pragma once
// The player-data subsystem's component types. The app and the tests call this once per runtime.
namespace engine {
class ComponentRegistry;
}

/// Registers the cloud sync driver, the class stat table and the support tools' save transfer and
/// file-list popup.
void RegisterPlayerDataComponents(engine::ComponentRegistry& registry);
