#pragma once
#include <glm/glm.hpp>

#include "engine/input/TouchRouter.h"

union SDL_Event;

namespace engine::sdl {

class SdlWindow;

// Turns the window's events into the engine's input feed and application notices:
//   the mouse and touches become fingers as engine::TouchRouter says; keys by what is printed on them;
//   focus lost or minimised -> Application::NotifyPause(true), back -> NotifyPause(false);
//   closing the window -> Application::NotifyQuit(), and Pump() returns false from then on;
//   a resize keeps engine::Screen in step with the drawable size; an expose asks for a redraw.
// Screen positions are converted to the engine's: drawable pixels, origin bottom-left, y up.
class InputPump {
public:
    explicit InputPump(SdlWindow& window) : window_(window) {}

    // Handles every pending event. False once the window has been closed.
    bool Pump();
    bool quitRequested() const { return quit_; }

    // For tests of the conversion and for callers that feed synthetic events.
    void Handle(const SDL_Event& event);

private:
    glm::vec2 FromWindowPoint(float x, float y) const;
    glm::vec2 FromTouch(float nx, float ny) const;
    void SetPaused(bool paused);

    SdlWindow& window_;
    bool quit_ = false;
    bool paused_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    TouchRouter router_;
};

}  // namespace engine::sdl
