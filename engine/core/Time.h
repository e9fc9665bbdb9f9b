#pragma once
#include <cstdint>

namespace engine {

// Game time, kept in double seconds: `time` is the time of the current frame, counted from the first.
class Time {
public:
    static double time();
    static double deltaTime();
    static std::uint64_t frameCount();
    static constexpr double fixedDeltaTime = 0.02;
};

}  // namespace engine
