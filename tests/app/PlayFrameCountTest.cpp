/*
 * Plays one small level three times through the game binary and compares the frame counts each run
 * reports. The runs share a four-second opening, so subtracting the first run's counts from a
 * longer run's leaves only what the extra script lines caused. The counts pass from the binary to
 * the test through a stats file in a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayHarness.h"

namespace fs = std::filesystem;
using namespace play_harness;

namespace {

// Two free red bricks and a lorry, played as level 2 (past level 1's tutorial hand, which moves until the
// first tap).
constexpr const char* kTwoBricks = R"({ "name": "Two",
  "bricks": [
    { "id": "a", "color": "red", "size": [1, 0.5, 1], "pos": [-2, 0.25, 1] },
    { "id": "b", "color": "red", "size": [1, 0.5, 1], "pos": [2, 0.25, 1] } ],
  "lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ] })";

// Everything stays -1 until read, so a run without stats can't pass for one that drew zero frames.
struct Counts {
    int code = -1;
    long long run = -1, drawn = -1;
};

// The window's own renderer counts the frames it drew: runs `script` in the window and reads the last line of
// --frame-stats.
Counts PlayScript(const fs::path& dir, const std::string& name, const std::string& script) {
    // Script, stats and save are all named after `name`, so a run doesn't start from an earlier
    // one's save.
    WriteFile(dir / (name + ".txt"), script);
    const fs::path stats = dir / (name + ".jsonl");
    const RunResult r = Brickhaul("play --levels '" + (dir / "levels").string() + "' --level 2 --save '" +
                                  (dir / (name + "-save.json")).string() + "' --script '" +
                                  (dir / (name + ".txt")).string() + "' --frame-stats '" + stats.string() + "'");
    Counts c;
    c.code = r.code;
    std::string last, line;
    std::istringstream lines(ReadAll(stats));
    while (std::getline(lines, line)) {
        if (!line.empty()) last = line;
    }
    // No stats line, as when no display is available: the exit code still reaches the caller,
    // which decides between skip and failure.
    if (last.empty()) return c;
    const auto j = nlohmann::json::parse(last);
    c.run = j["framesRun"];
    c.drawn = j["framesDrawn"];
    return c;
}

}  // namespace

TEST(PlayFrameCount, TheWindowDrawsNoFrameOfAStillSceneAndEveryFrameOfAFlight) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const fs::path dir = fs::temp_directory_path() / ("brickhaul-frames-" + std::to_string(::getpid()));
    fs::create_directories(dir / "levels");
    WriteFile(dir / "levels" / "01.json", kTwoBricks);

    const Counts settled = PlayScript(dir, "settled", "wait 4\n");
    if (settled.code == kNoDisplay) GTEST_SKIP() << "no usable OpenGL here";
    const Counts still = PlayScript(dir, "still", "wait 4\nwait 2\n");
    const Counts flight = PlayScript(dir, "flight", "wait 4\ntap-brick a\nwait 2\n");
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // folder behind.
    fs::remove_all(dir);

    ASSERT_EQ(settled.code, 0);
    ASSERT_EQ(still.code, 0);
    ASSERT_EQ(flight.code, 0);
    // 120 frames over the extra 2 s is 60 a second, so the 0.5 s flight below spans 30.
    EXPECT_EQ(still.run - settled.run, 120) << "two seconds more of the game ran";
    EXPECT_GT(settled.drawn, 0) << "the level coming up is drawn";
    EXPECT_EQ(still.drawn, settled.drawn) << "and then nothing, while nothing moves";
    EXPECT_GE(flight.drawn - settled.drawn, 30) << "the 0.5 s flight is drawn frame by frame";
}
