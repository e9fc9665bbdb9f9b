#include "app/Play.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/DebugView.h"
#include "app/SceneFile.h"
#include "app/ScriptHost.h"
#include "app/ScriptRunner.h"
#include "content/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/InputText.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/AudioDevice.h"
#include "engine/platform/sdl/Haptics.h"
#include "engine/platform/sdl/InputInjector.h"
#include "engine/platform/sdl/InputPump.h"
#include "engine/platform/gl/Png.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace brickhaul {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (a window drag, a breakpoint) is not a leap in game time

int Fail(const std::string& message) {
    std::fprintf(stderr, "brickhaul: %s\n", engine::ShowableText(message).c_str());
    return 1;
}

// The game in its window at a fixed 1/60 s per frame, every frame pumped, drawn and swapped as when played;
// taps are mouse clicks put into the window's event queue, so they reach the game through the pump.
class WindowHost : public ScriptHost {
public:
    WindowHost(engine::sdl::SdlWindow& window, engine::sdl::InputPump& pump)
        : window_(window), pump_(pump), injector_(window) {}

    void RunFrames(long long n) override {
        for (long long i = 0; i < n && !Stopped(); ++i) {
            pump_.Pump();
            engine::Runtime::Get().Frame(kFixedFrame);
            window_.Swap();
        }
    }
    std::string Tap(const glm::vec2& screen) override {
        std::string error;
        if (!injector_.MoveTo(screen, error) || !injector_.Button(screen, true, error)) return error;
        RunFrames(1);
        if (!injector_.Button(screen, false, error)) return error;
        RunFrames(1);
        return {};
    }
    bool Stopped() const override { return pump_.quitRequested(); }

private:
    engine::sdl::SdlWindow& window_;
    engine::sdl::InputPump& pump_;
    engine::sdl::InputInjector injector_;
};

// A scripted or screenshot run: the game comes up, then the script runs (or `after` seconds pass) and the
// last frame is written.
int RunScripted(const PlayOptions& options, WindowHost& host, engine::gl::GlRenderer& renderer) {
    ScriptRunner runner(host);
    if (options.scene.empty() && !runner.WaitForGame()) return 1;
    if (!options.parsed.script.empty()) {
        std::ifstream script(options.parsed.script);
        if (!script) {
            runner.Error("cannot read the script '" + options.parsed.script + "'");
            return 1;
        }
        runner.Run(script);
    } else {
        engine::Runtime& runtime = engine::Runtime::Get();
        const double end = runtime.time() + options.parsed.after - engine::Runtime::kTimeEpsilon;
        do {
            host.RunFrames(1);
        } while (runtime.time() < end && !host.Stopped());
    }
    if (!options.parsed.screenshot.empty()) {
        glm::ivec2 size;
        const std::vector<unsigned char> pixels = renderer.ReadPixels(size);
        std::string error;
        if (!engine::gl::WritePng(options.parsed.screenshot, size, pixels, error)) return Fail(error);
    }
    if (!host.Stopped()) engine::Application::NotifyQuit();
    return runner.failed() ? 1 : 0;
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
    // Nobody watches a scripted run: it may run offscreen and need not wait for the display.
    const bool unattended = !options.parsed.screenshot.empty() || !options.parsed.script.empty();
    engine::sdl::SdlWindow::Settings settings;
    settings.title = "Brickhaul";
    settings.width = options.parsed.game.screenWidth;
    settings.height = options.parsed.game.screenHeight;
    settings.acceptOffscreen = unattended;
    settings.vsync = !unattended;
    engine::sdl::SdlWindow::Failure failure;
    std::string error;
    auto window = engine::sdl::SdlWindow::Open(settings, failure, error);
    if (!window) {
        std::fprintf(stderr, "brickhaul: %s; 'brickhaul sim' plays without one\n", error.c_str());
        return kExitNoDisplay;
    }

    std::unique_ptr<engine::gl::GlRenderer> renderer;
    try {
        engine::gl::GlRenderer::Settings look;
        if (!options.font.empty()) look.fontPath = options.font;
        renderer = std::make_unique<engine::gl::GlRenderer>(look);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    renderer->Attach();
    // F3 switches the renderer's debug lines; the view draws them only while they are shown.
    InstallDebugView([r = renderer.get()] { return r->debugLinesShown(); });
    struct Uninstall {
        ~Uninstall() { InstallDebugView({}); }
    } uninstall;
    engine::sdl::Haptics haptics;
    // Sound for a player: a scripted run has no listener, and --audio-out takes the mix instead.
    std::unique_ptr<engine::sdl::AudioDevice> sound;
    if (!unattended && options.parsed.audioOut.empty()) sound = std::make_unique<engine::sdl::AudioDevice>();
    engine::sdl::InputPump pump(*window);

    if (options.scene.empty()) {
        content::StartGame(options.parsed.game);
    } else if (!BuildSceneFile(options.scene, error)) {
        return Fail(error);
    }
    // The game's options name a screen size; the window's drawable is the screen.
    window->UpdateScreen();

    if (!unattended) return RunWindowed(*window, pump);
    WindowHost host(*window, pump);
    return RunScripted(options, host, *renderer);
}

}  // namespace brickhaul
