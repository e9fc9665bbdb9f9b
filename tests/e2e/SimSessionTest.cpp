/*
 * Plays short scripts through the whole game to check how a session runs: what a refused command
 * does, what ends a run and what the next start finds in the save. Each test fills its own Scratch
 * with the same small level before RunSim starts the game. Two runs on one Scratch act as a quit
 * and a restart, since the save file stays between them.
 */
#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// The three red bricks are the ones the save test taps; the blue one is never tapped, so a brick
// is left over.
void OneLevel(const Scratch& scratch) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}), BrickEntry("r2", "red", {0, 0.25f, 0}),
                                          BrickEntry("r3", "red", {3, 0.25f, 0}), BrickEntry("spare", "blue", {0, 0.25f, 3})}),
                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// `mentions` is a piece of the expected error, not the whole message.
struct BadCommand {
    const char* command;
    const char* mentions;
};

class SimErrors : public ::testing::TestWithParam<BadCommand> {};

}  // namespace

TEST_P(SimErrors, ACommandThatCannotBeCarriedOutPrintsAnErrorTheRunGoesOnAndExitsOne) {
    Scratch scratch;
    OneLevel(scratch);
    // The `state` after the bad command is the probe that shows the run went on.
    const SimResult run = RunSim(scratch, std::string(GetParam().command) + "\nstate\n");
    EXPECT_EQ(run.exitCode, 1);
    const auto errors = run.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().mentions), std::string::npos) << errors[0];
    // One error and one state, nothing else. So "state x" printed no state of its own, and "quit
    // now" did not end the run, or the second line would be missing.
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_TRUE(run.lines[0].contains("error")) << "the error comes where the command was";
    EXPECT_EQ(run.States().size(), 1u) << "the commands after it still run";
}

INSTANTIATE_TEST_SUITE_P(Commands, SimErrors,
                         ::testing::Values(BadCommand{"jump 3", "jump"}, BadCommand{"tap-brick nosuch", "nosuch"},
                                           BadCommand{"click NoSuchButton", "NoSuchButton"},
                                           BadCommand{"click RetryButton", "RetryButton"},  // its panel is hidden
                                           BadCommand{"tap-buy 0", "0"}, BadCommand{"wait soon", "wait"},
                                           BadCommand{"tap 10", "tap"},
                                           // Taking no arguments, they refuse any, all alike, and do nothing.
                                           BadCommand{"state x", "state takes no arguments"},
                                           BadCommand{"log x", "log takes no arguments"},
                                           BadCommand{"quit now", "quit takes no arguments"},
                                           BadCommand{"pause x", "pause takes no arguments"}));

TEST(SimSession, ACleanScriptExitsZeroAndQuitEndsItThere) {
    Scratch scratch;
    OneLevel(scratch);
    // "jump" is a command the game refuses, so exit code 0 without errors shows that the lines
    // after `quit` are not carried out, beyond the second state not being printed.
    const SimResult run = RunSim(scratch, "# a comment\n\nstate   # and one after a command\nquit\nstate\njump\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Errors().empty());
    EXPECT_EQ(run.States().size(), 1u) << "nothing after quit runs";
}

TEST(SimSession, WhatIsSavedOnQuitIsThereOnTheNextStart) {
    Scratch scratch;
    OneLevel(scratch);
    // The last wait is longer than the others, so that the coins are counted before `state` reads
    // them.
    const SimResult first =
        RunSim(scratch, "tap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\ntap-brick r3\nwait 3\nstate\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.Explain();
    ASSERT_EQ(first.States().at(0)["coins"], 5);
    // Read from disk after the first process has ended, so a wrong save shows up here and not only
    // through the second run.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 5}}));

    // This script taps nothing, so the 5 coins can come only from the save.
    const SimResult second = RunSim(scratch, "state\n");
    ASSERT_EQ(second.exitCode, 0) << second.Explain();
    const json state = second.States().at(0);
    EXPECT_EQ(state["coins"], 5);
    EXPECT_EQ(state["counter"], 5);
    EXPECT_EQ(state["level"], 1);
}
