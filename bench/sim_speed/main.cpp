// How fast the headless game plays: each shipped level's winning order (from the solver) played through the
// commands of `brickhaul sim` as a script, a tap and then 2 s of waiting per step (as docs/levels.md says to try
// a solution), at the phone size 390x844. Game time over the wall time the script took, best of a few plays:
//
//   level=N realtime_x=X bricks=B frames=F us_per_frame=U boot_ms=M
//
// boot_ms is the start, StartGame up to the level being ready, which every process pays once whatever it plays.
// Usage: sim_speed [--from N] [--to M] [--plays K]   (default: every shipped level file, 5 plays each)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessHost.h"
#include "app/ScriptRunner.h"
#include "app/SimState.h"
#include "content/GameSetup.h"
#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string SolutionScript(const content::LevelData& level) {
    std::string error;
    const auto play = content::LevelPlay::Make(level, StackRule::Three, error);
    if (!play) return {};
    content::AnalysisOptions analysis;
    analysis.plays = 0;
    const content::LevelAnalysis a = play->Analyse(analysis);
    if (!a.winnable) return {};
    std::string script;
    for (const std::string& step : a.solution) {
        script += step.starts_with("buy-") ? "tap-buy " + step.substr(4) : "tap-brick " + step;
        script += "\nwait 2\n";
    }
    return script;
}

struct Play {
    double wallSeconds = 0.0, gameSeconds = 0.0, bootMs = 0.0;
    long long frames = 0;
    bool won = false;
};

Play PlayOnce(int number, const std::string& script, const fs::path& save) {
    engine::ProcessState::Reset();
    engine::Log::SetEcho(false);
    fs::remove(save);
    content::GameOptions options;
    options.level = number;
    options.savePath = save;
    options.screenWidth = 390;
    options.screenHeight = 844;
    brickhaul::HeadlessHost host;
    std::FILE* sink = std::fopen("/dev/null", "w");
    brickhaul::ScriptRunner runner(host, sink);
    Play p;
    auto t0 = Clock::now();
    content::StartGame(options);
    if (!runner.WaitForGame()) return p;
    p.bootMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    engine::Runtime& runtime = engine::Runtime::Get();
    const double gameFrom = runtime.time();
    const auto framesFrom = runtime.frameCount();
    std::istringstream in(script);
    t0 = Clock::now();
    runner.Run(in);
    p.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    p.gameSeconds = runtime.time() - gameFrom;
    p.frames = static_cast<long long>(runtime.frameCount() - framesFrom);
    p.won = brickhaul::BuildSimState()["gameState"] == "GameDone";
    std::fclose(sink);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    int from = 1, to = 0, plays = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (arg == "--from") from = value;
        else if (arg == "--to") to = value;
        else if (arg == "--plays") plays = value;
    }
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    if (to == 0) to = static_cast<int>(files.size());
    const fs::path save = fs::temp_directory_path() / ("brickhaul-sim-speed-" + std::to_string(::getpid()) + ".json");
    int failures = 0;
    for (int n = from; n <= to; ++n) {
        const content::LevelData level = content::LevelForNumber(files, n, true).level;
        const std::string script = SolutionScript(level);
        if (script.empty()) {
            std::printf("level=%d error=no-winning-order\n", n);
            ++failures;
            continue;
        }
        Play best;
        for (int k = 0; k < plays; ++k) {
            const Play p = PlayOnce(n, script, save);
            if (!p.won) {
                best = p;
                break;
            }
            if (best.wallSeconds == 0.0 || p.wallSeconds < best.wallSeconds) best = p;
        }
        if (!best.won) {
            std::printf("level=%d error=the-winning-order-did-not-win\n", n);
            ++failures;
            continue;
        }
        std::printf("level=%d realtime_x=%.0f bricks=%zu frames=%lld us_per_frame=%.2f boot_ms=%.1f\n", n,
                    best.gameSeconds / best.wallSeconds, level.bricks.size(), best.frames,
                    best.wallSeconds * 1e6 / static_cast<double>(best.frames), best.bootMs);
        std::fflush(stdout);
    }
    fs::remove(save);
    return failures == 0 ? 0 : 1;
}
