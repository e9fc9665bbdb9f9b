#pragma once
#include <cstddef>
#include <cstdint>

namespace content {

// splitmix64: the level maker's and the level players' random numbers, the same on every machine (the standard
// library's distributions are not).
struct LevelRandom {
    std::uint64_t x;

    std::uint64_t Next() {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
};

}  // namespace content
