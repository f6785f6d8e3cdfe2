/*
 * Hands out listener tokens counting from 1, since 0 marks an empty ListenerId, and logs handler
 * exceptions.
 */
#include "engine/events/Event.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine::detail {

std::uint64_t NextListenerToken() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void LogHandlerFailure(const char* what) {
    Log::Exceptionf("Exception in an event handler: {}", what);
}

}  // namespace engine::detail
