#pragma once
// The platform services' component types. The app and the tests call this once per runtime,
// after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the message mailbox and its in-game panel, and the notification controllers.
void RegisterServiceComponents(engine::ComponentRegistry& registry);
