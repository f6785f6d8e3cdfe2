/*
 * Finds the runtime's reachability service, adding one with default settings when none exists.
 */
#include "engine/platform/Network.h"

namespace engine::platform {

Network& Network::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<Network>();
    if (!s) s = &rt.AddService(std::make_unique<Network>());
    return *s;
}

}  // namespace engine::platform
