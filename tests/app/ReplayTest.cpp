#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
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

// Nothing of one run may reach the next but what the save file carries: the same script on the same start
// gives the same bytes, also the second time in one process (after the reset every fresh start makes).
TEST(Replay, TheSameScriptTwiceInOneProcessPrintsTheSameBytes) {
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
    std::string outputs[2];
    for (int run = 0; run < 2; ++run) {
        engine::ProcessState::Reset();
        engine::Log::Clear();
        options.game.savePath = dir / ("save-" + std::to_string(run) + ".json");  // each from a first start
        int exitCode = -1;
        outputs[run] = SimOutput(options, exitCode);
        EXPECT_EQ(exitCode, 0) << outputs[run].substr(0, 500);
    }
    EXPECT_GT(outputs[0].size(), 10'000u);
    EXPECT_TRUE(outputs[0] == outputs[1]) << "the runs part at byte "
                                          << std::mismatch(outputs[0].begin(), outputs[0].end(), outputs[1].begin(),
                                                           outputs[1].end()).first - outputs[0].begin();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
