/*
 * Runs the simulator over four level files, two of them bad, and reads back its log and its state.
 * Each bad file must leave an error line with its name and the problem, while the run still exits
 * with 0. The state then shows which file the requested level number led to.
 */
#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// All parts must occur in one and the same line of that level, in any order; parts spread over
// several lines do not count.
bool Logged(const std::vector<json>& log, const std::string& level, const std::vector<std::string>& parts) {
    for (const auto& line : log) {
        if (line.at("level") != level) continue;
        const std::string text = line.at("text");
        bool all = true;
        for (const auto& p : parts) all = all && text.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace

TEST(BadLevelFiles, ABadFileIsRefusedWithItsNamePlaceAndProblemAndTheOthersMoveUp) {
    Scratch scratch;
    const json lanes = json::array({LaneEntry({{-3, 0, -6}})});
    scratch.WriteLevel("01-good.json", LevelEntry(json::array({BrickEntry("g1", "red", {0, 0.25f, 0})}), lanes));
    json noColour = LevelEntry(json::array({BrickEntry("bad", "red", {0, 0.25f, 0})}), lanes);
    noColour["bricks"][0].erase("color");
    scratch.WriteLevel("02-bad.json", noColour);
    scratch.WriteLevel("03-good.json", LevelEntry(json::array({BrickEntry("g3", "blue", {0, 0.25f, 0})}), lanes));
    scratch.WriteLevelText("04-broken.json", "{ \"bricks\": [");

    // With 02-bad.json refused, 01-good.json is level 1 and 03-good.json level 2, so asking for 2
    // must show brick g3.
    const SimResult run = RunSim(scratch, "log\nstate\n", {"--level", "2"});
    ASSERT_EQ(run.exitCode, 0) << "a refused level file is not a failure of the run";
    const auto log = run.Log();
    EXPECT_TRUE(Logged(log, "error", {"02-bad.json", "/bricks/0/color", "missing required field"})) << json(log).dump(1);
    EXPECT_TRUE(Logged(log, "error", {"04-broken.json", "not JSON"})) << json(log).dump(1);
    const json state = run.States().at(0);
    ASSERT_EQ(state["bricks"].size(), 1u);
    EXPECT_EQ(state["bricks"][0]["id"], "g3") << "level 2 is the next good file";
}
