/*
 * Drains SDL's queue and turns each event into a call on the touch router, the key input, the
 * application notices or the screen size. Pointer positions are first converted with the current
 * screen height, so a resize has to be handled before the pointer events that follow it, which
 * queue order gives. Quit and pause are kept as state, so that repeated or overlapping window
 * events give one notice per change.
 */
#include "engine/platform/sdl/InputPump.h"

#include <SDL.h>

#include "engine/camera/Screen.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Redraw.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of their range, so
// KeyCode must keep each range consecutive: SDLK_c is two past SDLK_a and becomes KeyCode::A + 2.
// Anything unlisted becomes None, which Handle drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    }
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

}  // namespace

// The queue is emptied even when a quit turns up midway, so events behind it are still handled.
bool InputPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !quit_;
}

// With 2 pixels per point and a screen 1200 pixels high, window point (100, 50) becomes (200,
// 1100).
glm::vec2 InputPump::FromWindowPoint(float x, float y) const {
    const glm::vec2 scale = window_.pixelsPerPoint();
    return {x * scale.x, static_cast<float>(Screen::height()) - y * scale.y};
}

// SDL gives touches as fractions of the window, so no pixels-per-point scale is needed: (0.25,
// 0.25) on an 800 by 600 screen becomes (200, 450).
glm::vec2 InputPump::FromTouch(float nx, float ny) const {
    return {nx * static_cast<float>(Screen::width()), (1.0f - ny) * static_cast<float>(Screen::height())};
}

void InputPump::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Application::NotifyPause(paused);
}

void InputPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the last window can bring both a close event and SDL_QUIT; whichever comes
            // first sends the only notice.
            if (!quit_) {
                quit_ = true;
                Application::NotifyQuit();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!quit_) {
                        quit_ = true;
                        Application::NotifyQuit();
                    }
                    break;
                // Focus and minimising are tracked apart because they overlap: a window that is
                // restored but not yet focused must stay paused.
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The size is read back from the window, since the event carries points and not
                // drawable pixels.
                case SDL_WINDOWEVENT_RESIZED: window_.UpdateScreen(); break;
                // The window manager threw away what the window showed: a still scene must draw it again.
                case SDL_WINDOWEVENT_EXPOSED: Redraw::Ask(); break;
                default: break;
            }
            // Runs after every window event, whatever its kind; SetPaused ignores an unchanged
            // state. Once quitting, no more pause notices go out.
            if (!quit_) SetPaused(focusLost_ || minimised_);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes from touches are skipped, as the finger events already
            // carry them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            router_.MouseMove(FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            router_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            router_.TouchDown(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            router_.TouchMove(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            router_.TouchUp(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; only the first one is a press.
            if (e.key.repeat) break;
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) Input::FeedKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        default: break;
    }
}

}  // namespace engine::sdl
