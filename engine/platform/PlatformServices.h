#pragma once
// Adds the platform stand-ins to a runtime, the reply queue first (it is the only one with
// per-frame work: answers run at the MainThread phase).
#include "engine/core/Runtime.h"

namespace engine::platform {

/// Adds every platform stand-in service.
void AddPlatformServices(Runtime& rt);

}  // namespace engine::platform
