#pragma once
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/render/Redraw.h"

namespace testing_support {

// Asks the renderer's question (Redraw::Wanted) in every frame's render step, as the window's renderer does,
// while a test has it switched on: headless frames are then counted as drawn or not exactly as played.
class DrawCounter final : public engine::FrameSystem {
public:
    static DrawCounter& Get() {
        static auto* counter = [] {
            auto* c = new DrawCounter();
            engine::Runtime::Get().AddSystem(c, engine::SystemRank::Renderer);
            return c;
        }();
        return *counter;
    }
    // Counting from the next frame on, until Stop().
    void Start() { on_ = true; }
    void Stop() { on_ = false; }
    void Render() override {
        if (on_) engine::Redraw::Wanted(false);
    }

private:
    bool on_ = false;
};

}  // namespace testing_support
