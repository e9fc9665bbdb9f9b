/*
 * Opens an SDL window with an OpenGL 3.3 core context and wraps its size, swap, clock and waiting.
 * Open starts a video driver, then creates the window, then the context, and checks the version
 * last, because each step needs the one before; a failure returns null with a kind and a message.
 * The engine's Screen is set from the drawable size at opening and again whenever UpdateScreen is
 * called.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/camera/Screen.h"

namespace engine::sdl {
namespace {

bool IsOffscreenDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// first.
SDL_Window* CreateWindow(const SdlWindow::Settings& s) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                            flags);
}

// An empty variable counts as unset.
bool Unset(const char* variable) {
    const char* v = std::getenv(variable);
    return !v || !*v;
}

// SDL's own order, less the drivers that cannot have a display to talk to: probing them without one only
// fills the terminal with their libraries' complaints. A driver asked for by name is used as asked.
bool StartVideo() {
    if (!Unset("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "wayland" && Unset("WAYLAND_DISPLAY")) continue;
        if (name == "x11" && Unset("DISPLAY")) continue;
        // The override priority makes this driver win over a hint set earlier, so each turn of the
        // loop tries exactly one driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, Failure& failure, std::string& error) {
    failure = Failure::None;
    // Touches come as touches; a synthesised mouse would press finger 0 a second time.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (!StartVideo()) {
        failure = Failure::NoDisplay;
        error = std::string("no video driver could start (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->driver_ = driver ? driver : "";
    w->offscreen_ = IsOffscreenDriver(driver);
    // An offscreen driver is refused only when nobody named a driver: one chosen through
    // SDL_VIDEODRIVER is accepted even without acceptOffscreen.
    if (w->offscreen_ && !settings.acceptOffscreen) {
        // SDL falls back to its offscreen driver when there is no display: a window nobody can see.
        if (Unset("SDL_VIDEODRIVER")) {
            failure = Failure::NoDisplay;
            error = "no display to open a window on (SDL found only its '" + w->driver_ + "' video driver)";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }

    w->window_ = CreateWindow(settings);
    if (!w->window_) {
        failure = Failure::NoContext;
        error = std::string("could not open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        failure = Failure::NoContext;
        error = std::string("could not create an OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // epoxy gives the version as ten times the major plus the minor, so 33 is 3.3. It asks the
    // current context, which SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        failure = Failure::NoContext;
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
    // A driver may refuse vsync; the window then runs without it and opening still succeeds.
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    // Gives Screen a size before the first event is pumped.
    w->UpdateScreen();
    return w;
}

// The context goes before the window it draws to. Either may be null when Open gave up early.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// A window of 800 by 600 points with a 1600 by 1200 drawable gives (2, 2). A window without a size
// gives 1, which avoids dividing by zero.
glm::vec2 SdlWindow::pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 d = drawableSize();
    if (w <= 0 || h <= 0) return glm::vec2(1.0f);
    return {static_cast<float>(d.x) / static_cast<float>(w), static_cast<float>(d.y) / static_cast<float>(h)};
}

// Screen is updated at once, without waiting for the resize event to be pumped.
void SdlWindow::Resize(const glm::ivec2& points) const {
    SDL_SetWindowSize(window_, points.x, points.y);
    UpdateScreen();
}

// A drawable with no area leaves Screen at its last usable size.
void SdlWindow::UpdateScreen() const {
    const glm::ivec2 d = drawableSize();
    if (d.x > 0 && d.y > 0) Screen::SetSize(d.x, d.y);
}

void SdlWindow::Swap() const { SDL_GL_SwapWindow(window_); }

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double SdlWindow::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Cut down to whole milliseconds: 0.0167 sleeps 16, and less than 0.001 gives a delay of 0.
void SdlWindow::Sleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

// With a null event SDL leaves what arrived in the queue, so the pump still gets it. A timeout
// under a millisecond becomes 0 and returns without waiting.
void SdlWindow::WaitForEvent(double timeoutSeconds) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutSeconds * 1000.0));
}

}  // namespace engine::sdl
