#pragma once
// A static value that goes back to its default when the runtime is torn down, so nothing found
// in one run (a pooled list, the NPC that talks) is read by the next. Tag makes each use its own.
#include "engine/core/Runtime.h"

namespace engine {

template <class T, class Tag>
T& RuntimeStatic() {
    static T value{};
    static const bool registered = [] {
        Runtime::RegisterStaticReset([] { value = T{}; });
        return true;
    }();
    (void)registered;
    return value;
}

}  // namespace engine
