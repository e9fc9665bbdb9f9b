#pragma once
#include <cstdint>

namespace engine {

// A pseudo-random generator that its caller owns, apart from the global Random source: seeding or drawing from
// one never disturbs the other. The same seed gives the same sequence on every machine.
// The draws are virtual so that a caller (or a test) can supply its own sequence.
class SeededRandom {
public:
    // Seeded from the system's entropy source: a different sequence on every run.
    SeededRandom();
    explicit SeededRandom(int seed);
    virtual ~SeededRandom() = default;

    // In [0, 2147483647): non-negative and below the largest 32-bit integer.
    virtual int Next();
    // In [minValue, maxValue), maxValue excluded; minValue when maxValue <= minValue.
    virtual int Next(int minValue, int maxValue);
    // In [0, 1): 1 excluded.
    virtual double NextDouble();

private:
    std::uint64_t NextBits();

    std::uint64_t state_ = 0;
};

}  // namespace engine
