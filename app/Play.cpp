#include "app/Play.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/SceneFile.h"
#include "content/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/Haptics.h"
#include "engine/platform/sdl/InputPump.h"
#include "engine/platform/sdl/Png.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace brickhaul {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (a window drag, a breakpoint) is not a leap in game time

int Fail(const std::string& message) {
    std::fprintf(stderr, "brickhaul: %s\n", message.c_str());
    return 1;
}

int TakeScreenshot(const PlayOptions& options, engine::sdl::SdlWindow& window, engine::sdl::InputPump& pump,
                   engine::sdl::GlRenderer& renderer) {
    engine::Runtime& runtime = engine::Runtime::Get();
    const double end = runtime.time() + options.parsed.after - engine::Runtime::kTimeEpsilon;
    do {
        pump.Pump();
        runtime.Frame(kFixedFrame);
        window.Swap();
    } while (runtime.time() < end && !pump.quitRequested());
    glm::ivec2 size;
    const std::vector<unsigned char> pixels = renderer.ReadPixels(size);
    std::string error;
    if (!engine::sdl::WritePng(options.parsed.screenshot, size, pixels, error)) return Fail(error);
    if (!pump.quitRequested()) engine::Application::NotifyQuit();
    return 0;
}

int RunWindowed(engine::sdl::SdlWindow& window, engine::sdl::InputPump& pump) {
    engine::Runtime& runtime = engine::Runtime::Get();
    using engine::sdl::SdlWindow;
    double last = SdlWindow::Now();
    while (pump.Pump()) {
        if (engine::Application::isPaused()) {
            // Minimised or in the background: the game holds still, as on a phone.
            SdlWindow::WaitForEvent(0.1);
            last = SdlWindow::Now();
            continue;
        }
        const double now = SdlWindow::Now();
        runtime.Frame(std::clamp(now - last, 0.0, kLongestFrame));
        last = now;
        window.Swap();
        // Vsync paces us at the display's rate; a lower target frame rate is kept by waiting.
        if (const int fps = engine::Application::targetFrameRate(); fps > 0) {
            SdlWindow::Sleep(last + 1.0 / fps - SdlWindow::Now());
        }
    }
    return 0;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    const bool screenshot = !options.parsed.screenshot.empty();
    engine::sdl::SdlWindow::Settings settings;
    settings.width = options.parsed.game.screenWidth;
    settings.height = options.parsed.game.screenHeight;
    settings.acceptOffscreen = screenshot;
    settings.vsync = !screenshot;
    engine::sdl::SdlWindow::Failure failure;
    std::string error;
    auto window = engine::sdl::SdlWindow::Open(settings, failure, error);
    if (!window) {
        std::fprintf(stderr, "brickhaul: %s; 'brickhaul sim' plays without one\n", error.c_str());
        return kExitNoDisplay;
    }

    std::unique_ptr<engine::sdl::GlRenderer> renderer;
    try {
        engine::sdl::GlRenderer::Settings look;
        if (!options.font.empty()) look.fontPath = options.font;
        renderer = std::make_unique<engine::sdl::GlRenderer>(look);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    renderer->Attach();
    engine::sdl::Haptics haptics;
    engine::sdl::InputPump pump(*window);

    if (options.scene.empty()) {
        content::StartGame(options.parsed.game);
    } else if (!BuildSceneFile(options.scene, error)) {
        return Fail(error);
    }
    // The game's options name a screen size; the window's drawable is the screen.
    window->UpdateScreen();

    return screenshot ? TakeScreenshot(options, *window, pump, *renderer) : RunWindowed(*window, pump);
}

}  // namespace brickhaul
