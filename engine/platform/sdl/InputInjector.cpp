/*
 * Translates engine screen points into SDL window points and queues left-button and motion events
 * there. MoveTo and Button both convert through WindowPointOf and report failure through Push.
 */
#include "engine/platform/sdl/InputInjector.h"

#include <cmath>

#include <SDL.h>

#include "engine/camera/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {
namespace {

// SDL_PushEvent returns 1 when queued, 0 when an event filter dropped it and a negative value on
// error. A filtered event need not set an error text, so the reason is added only if there is one.
bool Push(SDL_Event& event, std::string& error) {
    if (SDL_PushEvent(&event) == 1) return true;
    const char* why = SDL_GetError();
    error = std::string("SDL would not queue a mouse event") + (why && *why ? std::string(": ") + why : "");
    return false;
}

}  // namespace

glm::ivec2 InputInjector::WindowPointOf(const glm::vec2& screen) const {
    const glm::vec2 scale = window_.pixelsPerPoint();
    // The flip happens in pixels, before scaling: with a height of 1200 and a scale of 2, (300,
    // 200) becomes (150, 500).
    return {static_cast<int>(std::lround(screen.x / scale.x)),
            static_cast<int>(std::lround((static_cast<float>(Screen::height()) - screen.y) / scale.y))};
}

bool InputInjector::MoveTo(const glm::vec2& screen, std::string& error) const {
    const glm::ivec2 at = WindowPointOf(screen);
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = SDL_GetWindowID(window_.handle());
    e.motion.which = 0;
    e.motion.state = 0;
    e.motion.x = at.x;
    e.motion.y = at.y;
    return Push(e, error);
}

bool InputInjector::Button(const glm::vec2& screen, bool down, std::string& error) const {
    const glm::ivec2 at = WindowPointOf(screen);
    SDL_Event e{};
    e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = SDL_GetWindowID(window_.handle());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    return Push(e, error);
}

}  // namespace engine::sdl
