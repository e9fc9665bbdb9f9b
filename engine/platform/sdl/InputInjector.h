#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine::sdl {

class SdlWindow;

// Puts mouse events into SDL's event queue as the system would for a person at the mouse, so that scripted
// input takes the same road as real input: the queue, then InputPump. Nothing reaches the engine until the
// pump runs.
class InputInjector {
public:
    explicit InputInjector(const SdlWindow& window) : window_(window) {}

    // The window point (SDL's points, origin top-left) that InputPump turns into the engine's screen point
    // `screen` (drawable pixels, origin bottom-left), rounded to the nearest whole point as SDL's mouse
    // events carry them.
    glm::ivec2 WindowPointOf(const glm::vec2& screen) const;

    // The mouse moves to `screen` and its left button goes down or up there. False with `error` when SDL
    // would not queue the events.
    bool MoveTo(const glm::vec2& screen, std::string& error) const;
    bool Button(const glm::vec2& screen, bool down, std::string& error) const;

private:
    const SdlWindow& window_;
};

}  // namespace engine::sdl
