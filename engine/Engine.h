#pragma once
// Booting the engine: a runtime with the standard services in their phase order, the settings
// loaded and the data folder made. The app and the test fixture both start here.
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

/// Makes the runtime and its standard services. The caller owns it; destroying it resets the engine.
std::unique_ptr<Runtime> Boot(RuntimeConfig config);

}  // namespace engine
