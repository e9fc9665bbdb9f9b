#pragma once
#include "app/ScriptHost.h"

namespace brickhaul {

// The game without a window: frames at a fixed 1/60 s, taps fed straight to the engine's input as finger 0.
class HeadlessHost : public ScriptHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    void RunFrames(long long n) override;
    std::string Tap(const glm::vec2& screen) override;
};

}  // namespace brickhaul
