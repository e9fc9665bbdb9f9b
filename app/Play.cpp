#include "app/Play.h"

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
#include "engine/platform/sdl/Haptics.h"
#include "engine/platform/sdl/InputInjector.h"
#include "engine/platform/sdl/InputPump.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/gl/Png.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Redraw.h"
#include "engine/save/OutputFile.h"

namespace brickhaul {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

int Fail(const std::string& message) {
    std::fprintf(stderr, "brickhaul: %s\n", engine::ShowableText(message).c_str());
    return 1;
}

// Frames run and drawn, for --frame-stats: a line once a second of wall time and one at the end.
class FrameStatsFile {
public:
    explicit FrameStatsFile(const std::string& path) : path_(path), started_(engine::sdl::SdlWindow::Now()) {
        if (!path_.empty()) {
            std::FILE* f = std::fopen(path_.c_str(), "w");
            if (!f || std::fclose(f) != 0) failed_ = true;
        }
    }
    ~FrameStatsFile() { Write(); }
    // Writes the last line; false, said on standard error and with the partial file removed, when a line did
    // not reach the file.
    bool Finish() {
        Write();
        if (!failed_) return true;
        std::fprintf(stderr, "brickhaul: cannot write the frame counts to '%s'\n", engine::ShowableText(path_).c_str());
        engine::RemovePartialFile(path_);
        path_.clear();
        return false;
    }

    void Count() { ++framesRun_; }
    // The frame loop counts the frames it runs itself.
    void SetRun(std::uint64_t framesRun) { framesRun_ = framesRun; }
    void Tick() {
        if (path_.empty() || engine::sdl::SdlWindow::Now() < lastWrite_ + 1.0) return;
        Write();
    }

private:
    void Write() {
        if (path_.empty()) return;
        lastWrite_ = engine::sdl::SdlWindow::Now();
        std::FILE* f = std::fopen(path_.c_str(), "a");
        if (!f) {
            failed_ = true;
            return;
        }
        if (std::fprintf(f, "{\"t\": %.3f, \"framesRun\": %llu, \"framesDrawn\": %llu}\n", lastWrite_ - started_,
                         static_cast<unsigned long long>(framesRun_),
                         static_cast<unsigned long long>(engine::Redraw::framesDrawn())) < 0) {
            failed_ = true;
        }
        if (std::fclose(f) != 0) failed_ = true;
    }

    std::string path_;
    double started_;
    double lastWrite_ = 0.0;
    std::uint64_t framesRun_ = 0;
    bool failed_ = false;
};

// The game in its window at a fixed 1/60 s per frame, every frame pumped and run as when played, and shown when
// it drew; taps are mouse clicks put into the window's event queue, so they reach the game through the pump.
class WindowHost : public ScriptHost {
public:
    WindowHost(engine::sdl::SdlWindow& window, engine::sdl::InputPump& pump, FrameStatsFile& stats)
        : window_(window), pump_(pump), injector_(window), stats_(stats) {}

    void RunFrames(long long n) override {
        for (long long i = 0; i < n && !Stopped(); ++i) {
            pump_.Pump();
            const std::uint64_t drawn = engine::Redraw::framesDrawn();
            engine::Runtime::Get().Frame(kFixedFrame);
            stats_.Count();
            if (engine::Redraw::framesDrawn() != drawn) window_.Swap();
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
    void Resize(const glm::ivec2& size) override { window_.Resize(size); }
    bool Stopped() const override { return pump_.quitRequested(); }

private:
    engine::sdl::SdlWindow& window_;
    engine::sdl::InputPump& pump_;
    engine::sdl::InputInjector injector_;
    FrameStatsFile& stats_;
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

int RunWindowed(engine::Platform& platform, FrameStatsFile& stats) {
    engine::FrameLoop loop(platform);
    loop.Run([&] {
        stats.SetRun(loop.framesRun());
        stats.Tick();
    });
    stats.SetRun(loop.framesRun());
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
        look.shadows = options.parsed.shadows;
        look.samples = options.parsed.msaa;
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
    engine::sdl::InputPump pump(*window);
    engine::sdl::SdlPlatform platform(*window, pump);
    // Sound for a player: a scripted run has no listener, and --audio-out takes the mix instead.
    if (!unattended && options.parsed.audioOut.empty()) platform.OpenAudioOut();
    platform.OpenStorage();
    FrameStatsFile stats(options.parsed.frameStats);

    if (options.scene.empty()) {
        content::StartGame(options.parsed.game);
    } else if (!BuildSceneFile(options.scene, error)) {
        return Fail(error);
    }
    // The game's options name a screen size; the window's drawable is the screen.
    window->UpdateScreen();

    int code = 0;
    if (!unattended) {
        code = RunWindowed(platform, stats);
    } else {
        WindowHost host(*window, pump, stats);
        code = RunScripted(options, host, *renderer);
    }
    return stats.Finish() || code != 0 ? code : 1;
}

}  // namespace brickhaul
