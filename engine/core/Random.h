#pragma once
// The one shared generator. Integer draws include the minimum and exclude the maximum (equal
// bounds give the minimum); float draws include both ends. The same seed gives the same run.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    /// In [min, max); equal bounds give min; reversed bounds give a value in (max, min].
    static int Range(int min, int max);
    /// In [min, max], both ends included.
    static float Range(float min, float max);
    /// In [0, 1], both ends included.
    static float value();
    static std::uint32_t NextUInt();
};

}  // namespace engine
