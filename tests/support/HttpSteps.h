#pragma once
// Replies reach a headless game at a frame fixed by the stepped clock, so a test steps that many
// frames instead of racing the transfer.
#include <cmath>

#include "engine/net/HttpService.h"

namespace testing_support {

/// Frames of `frameSeconds` after which a request sent now has been answered (its handler ran).
inline int FramesForAReply(double frameSeconds = 1.0 / 60.0) {
    return static_cast<int>(std::ceil(engine::net::HttpService::kReplyLatencySeconds / frameSeconds)) + 1;
}

}  // namespace testing_support
