#include "engine/core/Random.h"

#include <random>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// mt19937's sequence is fixed by the standard; the mapping to ranges is ours, so draws are the
// same on every library.
std::mt19937& gen() { return Runtime::Get().random(); }
}  // namespace

void Random::InitState(std::uint32_t seed) { gen().seed(seed); }
std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(gen()()); }

int Random::Range(int min, int max) {
    if (min == max) return min;
    bool reversed = max < min;
    std::int64_t lo = reversed ? max : min;
    std::int64_t span = reversed ? static_cast<std::int64_t>(min) - max : static_cast<std::int64_t>(max) - min;
    // Rejection sampling keeps every value equally likely.
    std::uint64_t range = static_cast<std::uint64_t>(span);
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    std::int64_t offset = static_cast<std::int64_t>(r % range);
    // Reversed bounds give (max, min], as the usual engine convention does.
    return static_cast<int>(reversed ? lo + 1 + offset : lo + offset);
}

float Random::value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float Random::Range(float min, float max) {
    double u = static_cast<double>(NextUInt()) / 4294967295.0;
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * u);
}

}  // namespace engine
