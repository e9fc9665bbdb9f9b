// The game in a browser page: the page's canvas, input and sound, the frame loop on the browser's animation
// frames, the save kept in the browser's storage, and window.brickhaul.command(line) running the commands of `sim`.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/ScriptHost.h"
#include "app/ScriptRunner.h"
#include "app/TapTargets.h"
#include "content/GameSetup.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/Redraw.h"

namespace brickhaul {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// Frame cost as the page sees it, for the figures in the README.
struct FrameStats {
    long long frames = 0;
    double work = 0.0;      // seconds spent in the engine's frames (update and drawing)
    double interval = 0.0;  // seconds from one animation frame to the next
};

// What a command runs on: frames at 1/60 s, drawn as the page draws them; taps are mouse presses put into the
// page's event queue on the canvas, so they reach the game through the same handlers as a player's.
class PageHost : public ScriptHost {
public:
    explicit PageHost(engine::web::WebInput& input) : input_(input) {}

    void RunFrames(long long n) override {
        for (long long i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFixedFrame);
    }
    std::string Tap(const glm::vec2& screen) override {
        input_.DispatchMouse(screen, true);
        RunFrames(1);
        input_.DispatchMouse(screen, false);
        RunFrames(1);
        return {};
    }

private:
    engine::web::WebInput& input_;
};

struct Game {
    std::unique_ptr<engine::web::WebCanvas> canvas;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    std::unique_ptr<engine::web::WebInput> input;
    std::unique_ptr<engine::web::WebPlatform> platform;
    std::unique_ptr<engine::FrameLoop> loop;
    std::unique_ptr<PageHost> host;
    std::unique_ptr<ScriptRunner> runner;
    double lastRun = 0.0;
    bool firstFrameTold = false;
    FrameStats stats;
    std::FILE* output = nullptr;  // what the commands print, in outputText
    char* outputText = nullptr;
    std::size_t outputSize = 0;
    std::string answer;
};

Game* game = nullptr;

// One animation frame: the loop runs a game frame when one is due (the display may be faster than the game's
// wish; a hidden or unfocused page holds still) and draws it only when something on screen changed.
void Frame() {
    const double now = engine::web::WebPage::Now();
    if (game->loop->Turn() != engine::FrameLoop::Turned::Ran) return;
    const double done = engine::web::WebPage::Now();
    const double interval = now - game->lastRun;
    game->lastRun = now;
    if (content::GameReady()) {
        if (!game->firstFrameTold) {
            game->firstFrameTold = true;
            engine::web::WebPage::Tell("first-frame");
        } else {
            ++game->stats.frames;
            game->stats.work += done - now;
            game->stats.interval += interval;
        }
    }
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "brickhaul: %s\n", message.c_str());
    engine::web::WebPage::Tell("error", message);
    return 1;
}

}  // namespace
}  // namespace brickhaul

// The page's query, as options of `play` ("?level=8&seed=2" is --level=8 --seed=2).
int main(int argc, char** argv) {
    using namespace brickhaul;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    ParsedOptions options;
    std::string error;
    if (!ParseOptions(kPlay, args, options, error)) return Fail(error);

    game = new Game;
    game->canvas = engine::web::WebCanvas::Open("#canvas", error);
    if (!game->canvas) return Fail(error);
    // The key of every save item in the page's storage: kept as it is, or players' saves would be orphaned.
    game->platform = std::make_unique<engine::web::WebPlatform>(*game->canvas, "brickhaul-file:");
    game->platform->OpenStorage();
    try {
        game->renderer = std::make_unique<engine::gl::GlRenderer>(engine::gl::GlRenderer::Settings{});
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    game->renderer->Attach();
    game->input = std::make_unique<engine::web::WebInput>(*game->canvas);
    game->platform->OpenAudioOut();
    game->host = std::make_unique<PageHost>(*game->input);
    // The runner prints into memory; each command hands the page what it printed.
    game->output = open_memstream(&game->outputText, &game->outputSize);
    if (!game->output) return Fail("cannot open a memory stream for the commands' output");
    game->runner = std::make_unique<ScriptRunner>(*game->host, game->output);

    content::StartGame(options.game);
    // The game's options name a screen size; the canvas's drawing buffer is the screen.
    game->canvas->UpdateScreen();
    game->loop = std::make_unique<engine::FrameLoop>(*game->platform);
    game->lastRun = engine::web::WebPage::Now();
    engine::web::WebPage::RunLoop(Frame);
    engine::web::WebPage::Tell("started");
    return 0;
}

// window.brickhaul.command(line): one command of `sim`; returns what it prints, one JSON object a line.
extern "C" const char* brickhaul_command(const char* line) {
    using namespace brickhaul;
    if (!game || !game->runner) return "{\"error\":\"the game is not running\"}\n";
    std::rewind(game->output);
    const auto words = ScriptRunner::Split(line ? line : "");
    // The page cannot be quit from inside; "quit" does nothing here.
    if (!words.empty() && words[0] != "quit") game->runner->Execute(words);
    // Frames run here were not the animation frames': the next one starts from now.
    if (game->loop) game->loop->Restart();
    std::fflush(game->output);
    // The stream's buffer keeps what earlier commands printed beyond this one's end.
    const long printed = std::ftell(game->output);
    game->answer.assign(game->outputText, printed > 0 ? static_cast<std::size_t>(printed) : 0);
    return game->answer.c_str();
}

// window.brickhaul.aim(line): where a finger goes for a tap command ("tap-brick B3", "click Resume", ...), in
// the page's CSS pixels, so that a test can put a real touch or click there: {"clientX": .., "clientY": ..}, or
// {"error": ..}.
extern "C" const char* brickhaul_aim(const char* line) {
    using namespace brickhaul;
    static std::string text;
    const auto words = ScriptRunner::Split(line ? line : "");
    glm::vec2 point(0.0f);
    const auto aimed = words.empty() ? std::optional<std::string>() : AimTap(words, point);
    nlohmann::json out;
    if (!game || !game->canvas) {
        out = {{"error", "the game is not running"}};
    } else if (!aimed) {
        out = {{"error", "not a tap command"}};
    } else if (!aimed->empty()) {
        out = {{"error", *aimed}};
    } else {
        const glm::vec2 at = game->canvas->ToClient(point);
        out = {{"clientX", at.x}, {"clientY", at.y}};
    }
    text = out.dump();
    return text.c_str();
}

// window.brickhaul.stats(): the mean cost of the frames since the level came up, the frames the loop ran and
// those of them drawn since the page opened (a still scene draws none), the game's memory (the wasm heap, also
// its peak) and the samples of sound mixed so far.
extern "C" const char* brickhaul_frame_stats() {
    using namespace brickhaul;
    static std::string text;
    const FrameStats s = game ? game->stats : FrameStats{};
    const double n = s.frames > 0 ? static_cast<double>(s.frames) : 1.0;
    text = nlohmann::json{{"frames", s.frames},
                          {"workMs", s.work * 1000.0 / n},
                          {"intervalMs", s.interval * 1000.0 / n},
                          {"framesRun", game && game->loop ? game->loop->framesRun() : 0},
                          {"framesDrawn", engine::Redraw::framesDrawn()},
                          {"heapBytes", engine::web::WebPage::HeapBytes()},
                          {"audioSamples", engine::Audio::mixer().clock()}}
               .dump();
    return text.c_str();
}

// The page's WebGL context came back after the browser took it (a phone short of memory, a GPU reset): the
// renderer is made anew on it, with every mesh, texture and shader uploaded again as it is drawn, and the game
// goes on as it was. 0 when the renderer cannot be made; the page then starts again from the save.
extern "C" int brickhaul_gl_restored() {
    using namespace brickhaul;
    if (!game || !game->renderer) return 0;
    game->renderer.reset();
    try {
        game->renderer = std::make_unique<engine::gl::GlRenderer>(engine::gl::GlRenderer::Settings{});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brickhaul: %s\n", e.what());
        return 0;
    }
    game->renderer->Attach();
    engine::Redraw::Ask();
    return 1;
}
