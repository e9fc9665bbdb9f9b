#pragma once
#include <cstdint>

// Counts heap allocations made through operator new while counting is on.
struct AllocationCounter {
    static void Start();
    static std::uint64_t Stop();  // the allocations since Start
};
