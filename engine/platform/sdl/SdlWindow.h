#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine::sdl {

// The game's window with its OpenGL 3.3 core context. Resizable and high-DPI aware; the engine's Screen
// follows its drawable size (pixels), not its size in window points. Its own framebuffer is single-sampled:
// the renderer multisamples into a target of its own and copies the resolved frame here.
class SdlWindow {
public:
    enum class Failure {
        None,
        NoDisplay,  // no video driver that shows anything to anyone
        NoContext,  // a window, but no usable OpenGL context
    };

    struct Settings {
        std::string title;  // the program names its window
        int width = 540;  // window points
        int height = 960;
        // An offscreen driver (SDL_VIDEODRIVER=offscreen, or the one left when there is no display) is only
        // accepted when nobody needs to see the window, as for a screenshot.
        bool acceptOffscreen = false;
        // Swap interval 1 when the driver offers it.
        bool vsync = true;
    };

    // Opens the window; on failure returns nullptr with `failure` and a one-line `error`.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, Failure& failure, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    const std::string& driver() const { return driver_; }
    bool offscreen() const { return offscreen_; }

    glm::ivec2 drawableSize() const;
    // Drawable pixels per window point, per axis.
    glm::vec2 pixelsPerPoint() const;
    // Brings engine::Screen in line with the drawable size.
    void UpdateScreen() const;
    // Resizes the window to `points` and the screen with it.
    void Resize(const glm::ivec2& points) const;
    void Swap() const;

    // Seconds on a steady clock.
    static double Now();
    static void Sleep(double seconds);
    // Waits for an event to arrive (leaving it queued) or for the timeout.
    static void WaitForEvent(double timeoutSeconds);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    bool offscreen_ = false;
};

}  // namespace engine::sdl
