#pragma once
// A count that moves whenever a behaviour is made, enabled or disabled, so a search for a type
// that found nothing need not run again until it moves (singleton lookups keep the count of their
// last miss).
#include <cstdint>

namespace engine {

/// The current count; it only grows.
std::uint64_t BehaviourEpoch();

}  // namespace engine
