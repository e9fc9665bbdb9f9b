/*
 * Runs the binary twice on one level and one tap script, first as `play` and then as `sim`, and
 * compares the WAV files the two runs leave. Both work in one temporary folder named after the
 * process id, so test processes running side by side keep apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayHarness.h"
#include "support/Wav.h"

using namespace play_harness;
using testing_support::Wav;

// The shipped first level, three taps: the window's scripted run mixes what the headless sim mixes, to the byte.
TEST(PlaySound, TheWindowsScriptedRunWritesTheSimsWav) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const fs::path dir = fs::temp_directory_path() / ("brickhaul_play_sound_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteFile(dir / "script.txt", "tap-brick r2\nwait 1\ntap-brick r3\nwait 1\ntap-brick r1\nwait 1\n");
    const std::string common = " --level 1 --script '" + (dir / "script.txt").string() + "' --audio-out ";
    const RunResult played = Brickhaul("play --save '" + (dir / "p.json").string() + "'" + common + "'" +
                                       (dir / "play.wav").string() + "'");
    // GTEST_SKIP returns at once, so this path has to remove the folder itself.
    if (played.code == kNoDisplay) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    }
    // `play` gets no size and opens at its default 540x960, so `sim` is told the same. Each run
    // has its own save file, so neither starts from the other's progress.
    const RunResult simulated = Brickhaul("sim --size 540x960 --save '" + (dir / "s.json").string() + "'" + common +
                                          "'" + (dir / "sim.wav").string() + "'");
    const Wav play = Wav::Read(dir / "play.wav");
    const Wav sim = Wav::Read(dir / "sim.wav");
    // Removed before the first ASSERT, because a failing one returns and would leave the folder
    // behind.
    fs::remove_all(dir);
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_EQ(simulated.code, 0) << simulated.err;
    ASSERT_TRUE(play.riff);
    // 32767 / 4 is 8191, a quarter of the 16-bit peak. Without this check two equally silent files
    // would pass the byte comparison.
    EXPECT_GT(play.Peak(), 32767 / 4) << "taps and landings are heard";
    EXPECT_TRUE(play.bytes == sim.bytes);
}
