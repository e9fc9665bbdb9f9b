#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine::sdl {

class SdlWindow;

// Turns the window's events into the engine's input feed and application notices:
//   the mouse is the pointer and finger 0; touches are fingers (the first touch down, while the mouse is up,
//   drives finger 0 and the pointer, as on a phone); keys by what is printed on them;
//   focus lost or minimised -> Application::NotifyPause(true), back -> NotifyPause(false);
//   closing the window -> Application::NotifyQuit(), and Pump() returns false from then on;
//   a resize keeps engine::Screen in step with the drawable size.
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
    int FingerSlot(std::int64_t touchFinger, bool claim);

    SdlWindow& window_;
    bool quit_ = false;
    bool paused_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    // Engine finger index -> touch finger id; -1 free. Finger 0 is shared with the mouse.
    static constexpr int kMaxFingers = 10;
    std::array<std::int64_t, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> used_{};
};

}  // namespace engine::sdl
