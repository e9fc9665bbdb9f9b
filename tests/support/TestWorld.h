#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace testing_support {

// Drives the engine headless at a fixed 1/60 s per frame.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
    }
    // Runs whole frames until at least `seconds` of game time have passed.
    void Step(double seconds) {
        const double end = engine::Runtime::Get().time() + seconds - 1e-9;
        while (engine::Runtime::Get().time() < end) Frames(1);
    }

    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines()) {
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }
    static std::vector<std::string> Exceptions() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines()) {
            if (line.level == engine::LogLevel::Exception) out.push_back(line.text);
        }
        return out;
    }
};

}  // namespace testing_support
