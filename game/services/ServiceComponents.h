#pragma once
// The platform services' component types. The app and the tests call this once per runtime,
// after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the message mailbox and its in-game panel, the notification controllers, the
/// purchase spawner and controllers, the ad manager, its controller, the ad placeholder panel and
/// the tracking request.
void RegisterServiceComponents(engine::ComponentRegistry& registry);
