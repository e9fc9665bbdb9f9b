#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Sim.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

namespace fs = std::filesystem;

// The whole of what one `sim` run printed, run in this process.
std::string SimOutput(const brickhaul::ParsedOptions& options, int& exitCode) {
    std::FILE* out = std::tmpfile();
    exitCode = brickhaul::RunSim(options, out);
    std::string text;
    std::rewind(out);
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    std::fclose(out);
    return text;
}

}  // namespace

// Nothing of one run may reach the next but what the save file carries: after ProcessState::Reset(), and nothing
// else, the same script on the same start gives the same bytes as in a fresh process, also when another game
// (another level, rule, seed, screen, save, with its own log lines and sound record) ran in between.
TEST(Replay, AResetProcessPlaysTheSameGameAsAFreshOne) {
    char pattern[] = "/tmp/brickhaul-replay-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path golden = fs::path(BRICKHAUL_TESTS_DIR) / "e2e" / "golden";
    fs::create_directories(dir / "levels");
    fs::copy_file(golden / "level.json", dir / "levels" / "01.json");

    brickhaul::ParsedOptions options;
    options.game.levelsDir = dir / "levels";
    options.game.seed = 7;
    options.script = (golden / "game.txt").string();

    fs::create_directories(dir / "other-levels");
    fs::copy_file(fs::path(BRICKHAUL_TESTS_DIR) / ".." / "content" / "levels" / "09-spare-lane.json",
                  dir / "other-levels" / "01.json");
    brickhaul::ParsedOptions other;
    other.game.levelsDir = dir / "other-levels";
    other.game.seed = 99;
    other.game.stackRule = StackRule::FillPlus;
    other.game.screenWidth = 844;
    other.game.screenHeight = 390;
    other.game.savePath = dir / "other-save.json";
    {
        std::ofstream script(dir / "other.txt");
        script << "wait 1\ntap 400 200\nwait 1\ntap 200 300\npause\nresume\nwait 2\nlog\nstate\n";
    }
    other.script = (dir / "other.txt").string();

    std::string outputs[2];
    for (int run = 0; run < 2; ++run) {
        options.game.savePath = dir / ("save-" + std::to_string(run) + ".json");  // each from a first start
        int exitCode = -1;
        outputs[run] = SimOutput(options, exitCode);
        EXPECT_EQ(exitCode, 0) << outputs[run].substr(0, 500);
        if (run == 0) {
            engine::ProcessState::Reset();
            SimOutput(other, exitCode);
            EXPECT_EQ(exitCode, 0);
            // Marks the game's own runs never leave: a log line its `log` command would show, a smaller log.
            engine::Log::Warning("left by the game in between");
            engine::Log::SetCapacity(2);
            engine::ProcessState::Reset();
        }
    }
    EXPECT_GT(outputs[0].size(), 10'000u);
    EXPECT_TRUE(outputs[0] == outputs[1]) << "the runs part at byte "
                                          << std::mismatch(outputs[0].begin(), outputs[0].end(), outputs[1].begin(),
                                                           outputs[1].end()).first - outputs[0].begin();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
