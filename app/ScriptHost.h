#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"

namespace brickhaul {

// What a script runs on: the headless game, or the game in its window.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Runs `n` frames of 1/60 s each (fewer when the host stops).
    virtual void RunFrames(long long n) = 0;
    // A finger at `screen`, in the engine's screen pixels from the bottom-left: down, one frame, up, one frame.
    // Returns "" when done, else the error to print.
    virtual std::string Tap(const glm::vec2& screen) = 0;
    // The screen becomes `size` pixels (a window resized, a phone turned); the game reframes from the next frame.
    virtual void Resize(const glm::ivec2& size) { engine::Screen::SetSize(size.x, size.y); }
    // True once no more frames can run (the window was closed).
    virtual bool Stopped() const { return false; }
};

}  // namespace brickhaul
