/*
 * Fetches the runtime's draw list service, creating it on first use.
 */
#include "engine/core/DrawList.h"

namespace engine {

DrawList& DrawList::Get() {
    Runtime& rt = Runtime::Get();
    auto* d = rt.GetService<DrawList>();
    if (!d) d = &rt.AddService(std::make_unique<DrawList>());
    return *d;
}

}  // namespace engine
