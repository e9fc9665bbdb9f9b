#pragma once
#include <cstdint>

namespace engine {

// The global random source. Seedable; the same seed gives the same sequence on every machine
// (no standard-library distributions, whose results differ between implementations).
class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t NextUInt();
    // In [0, 1], both ends included.
    static float value();
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, max), max excluded; min when max <= min.
    static int Range(int min, int max);
};

}  // namespace engine
