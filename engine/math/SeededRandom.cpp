#include "engine/math/SeededRandom.h"

#include <random>

namespace engine {

SeededRandom::SeededRandom() {
    std::random_device entropy;
    state_ = (static_cast<std::uint64_t>(entropy()) << 32) | entropy();
}

SeededRandom::SeededRandom(int seed) : state_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))) {}

// splitmix64: one 64-bit state word, every seed a good one, fully specified.
std::uint64_t SeededRandom::NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::Next() {
    // The top 32 bits scaled onto [0, 2^31 - 1).
    const std::uint64_t bits = NextBits() >> 32;
    return static_cast<int>((bits * 2147483647ull) >> 32);
}

int SeededRandom::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) return minValue;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    const std::uint64_t bits = NextBits() >> 32;
    return static_cast<int>(minValue + static_cast<std::int64_t>((bits * span) >> 32));
}

double SeededRandom::NextDouble() {
    // 53 random bits: every double of the form k / 2^53, so 1 never comes out.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

}  // namespace engine
