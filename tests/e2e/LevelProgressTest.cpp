/*
 * Plays scripts through RunSim on a scratch folder holding two one-brick levels, and checks how
 * the level number moves on, which file it picks and what ends up in the save. Each test writes
 * its files before the run, since the game reads them from there, and then reads the printed
 * states in script order. The brick ids stand for the files: a state listing "first" or "second"
 * tells which of the two was built.
 */
#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// Two one-brick levels, told apart by their brick ids.
void TwoLevels(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("first", "red", {0, 0.25f, 0})}),
                                        json::array({LaneEntry({{-3, 0, -6}})})));
    scratch.WriteLevel("02.json", LevelEntry(json::array({BrickEntry("second", "blue", {2, 0.25f, 1})}),
                                        json::array({LaneEntry({{-3, 0, -6}})})));
}

std::vector<std::string> BrickIds(const json& state) {
    std::vector<std::string> ids;
    for (const auto& b : state.at("bricks")) ids.push_back(b.at("id"));
    return ids;
}

}  // namespace

TEST(LevelProgress, AClearedLevelShowsTheDonePanelAndNextBuildsTheNextLevelAndSavesIt) {
    Scratch scratch;
    TwoLevels(scratch);
    scratch.WriteSave(1, 3);
    // The states come after the win, right after the click, and half a second later.
    const SimResult run = RunSim(scratch, "tap-brick first\nwait 1\nstate\nclick NextButton\nstate\nwait 0.5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 3u);

    const json& done = states[0];
    EXPECT_EQ(done["gameState"], "GameDone");
    EXPECT_EQ(done["panel"], "GameDonePanel");
    EXPECT_EQ(done["level"], 1);

    // The new level has to be in place as soon as the click is done, so both later states get the
    // same checks. Removability and input are only checked in the last one.
    for (const json* s : {&states[1], &states[2]}) {
        EXPECT_EQ((*s)["level"], 2);
        EXPECT_EQ(BrickIds(*s), std::vector<std::string>{"second"});
        EXPECT_EQ((*s)["panel"], "IngamePanel");
        EXPECT_EQ((*s)["coins"], 3);
        EXPECT_EQ((*s)["counter"], 3);
    }
    EXPECT_TRUE(BrickIn(states[2], "second")["removable"]) << "the new level's bricks have had their test";
    EXPECT_TRUE(states[2]["inputActive"]);
    // The script holds no pause or quit, so the new level number reaches the file without either.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 2}, {"coins", 3}}));
}

TEST(LevelProgress, ClearingEveryLevelWrapsPastTheLastFile) {
    Scratch scratch;
    TwoLevels(scratch);
    const SimResult run = RunSim(scratch,
                                 "tap-brick first\nwait 1\nclick NextButton\nwait 0.5\n"
                                 "tap-brick second\nwait 1\nclick NextButton\nwait 0.5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const json end = run.States().at(0);
    // The number keeps counting past the files instead of going back to 1.
    EXPECT_EQ(end["level"], 3);
    EXPECT_EQ(BrickIds(end), std::vector<std::string>{"first"});
    EXPECT_EQ(scratch.ReadSave()["level"], 3);
}

TEST(LevelProgress, TheStartLevelPicksTheFileByItsNumberModuloTheCount) {
    Scratch scratch;
    TwoLevels(scratch);
    // With two files, level 6 gives (6 - 1) % 2 = 1, the second file in order.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "first"}, {2, "second"}, {3, "first"}, {6, "second"}};
    for (const auto& [level, brick] : cases) {
        const SimResult run = RunSim(scratch, "state\n", {"--level", std::to_string(level)});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_EQ(BrickIds(run.States().at(0)), std::vector<std::string>{brick}) << "level " << level;
    }
}
