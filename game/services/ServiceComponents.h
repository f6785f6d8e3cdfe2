#pragma once
// The component types of the store purchases and the rewarded ads. The app and the tests call
// this once per runtime, after Boot.
namespace engine {
class ComponentRegistry;
}

/// Registers the purchase spawner and controllers, the ad manager, its controller, the ad
/// placeholder panel and the tracking request.
void RegisterServiceComponents(engine::ComponentRegistry& registry);
