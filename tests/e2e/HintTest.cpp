#include <gtest/gtest.h>

#include <sstream>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// The state once the hint asked for now has come (the search is worked a slice a frame).
const std::string kAskHint = "click HintButton\nframes 90\nstate\n";

// Plays a level by its hints alone, from the start: each round asks for a hint and taps what it shows. The
// rounds are replayed from the start each time, the game being the same for the same script.
json FollowHints(const Scratch& scratch, const std::vector<std::string>& args, bool shipped, int coins, int& hints) {
    std::string played = "frames 30\n";
    hints = 0;
    for (int round = 0; round < 80; ++round) {
        scratch.WriteSave(1, coins);  // each round plays from the same start
        const SimResult run = shipped ? RunShippedSim(scratch, played + kAskHint, args) : RunSim(scratch, played + kAskHint, args);
        if (run.States().empty()) return nullptr;
        const json state = run.States().back();
        // Once the level is over, the hint button of the round's own question has gone with the in-game panel.
        if (state["gameState"] != "Start" && state["gameState"] != "Ingame") return state;
        EXPECT_EQ(run.exitCode, 0) << run.Explain();
        const json& hint = state["hint"];
        if (!hint.is_object() || hint.contains("lost")) return state;
        ++hints;
        if (hint.contains("brick")) played += "click HintButton\nframes 90\ntap-brick " + hint["brick"].get<std::string>() + "\nwait 2\n";
        else played += "click HintButton\nframes 90\ntap-buy " + std::to_string(hint["buy"].get<int>()) + "\nwait 1.5\n";
    }
    return nullptr;
}

}  // namespace

// Following the hints from a level's start wins it, on shipped levels, generated ones and one that needs a
// lane bought; each hint costs 15 coins.
TEST(Hint, FollowingTheHintsFromTheStartWins) {
    struct Case {
        std::vector<std::string> args;
    };
    const Case cases[] = {{{"--level", "1"}}, {{"--level", "9", "--stack-rule", "Across"}}, {{"--level", "13"}},
                          {{"--level", "24"}}, {{"--level", "4", "--stack-rule", "FillPlus"}}};
    for (const Case& c : cases) {
        Scratch scratch;
        int hints = 0;
        const json end = FollowHints(scratch, c.args, true, 2000, hints);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ASSERT_FALSE(end.is_null());
        EXPECT_EQ(end["gameState"], "GameDone");
        EXPECT_GT(hints, 0);
    }
}

// A level that needs its lane bought, from no coins: the hints buy it when the coins are there.
TEST(Hint, TheHintsBuyTheLaneALevelNeeds) {
    Scratch scratch;
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 4}), BrickEntry("r2", "red", {-2, 0.25f, 4}),
                                               BrickEntry("r3", "red", {0, 0.25f, 4}), BrickEntry("y1", "yellow", {-4, 0.25f, 0}),
                                               BrickEntry("b1", "blue", {-4, 0.75f, 0}), BrickEntry("y2", "yellow", {0, 0.25f, 0}),
                                               BrickEntry("b2", "blue", {0, 0.75f, 0}), BrickEntry("b3", "blue", {4, 0.25f, 0}),
                                               BrickEntry("y3", "yellow", {4, 0.75f, 0})}),
                                  json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})}),
                                  json::array({{{"pos", {3, 0, -9}}, {"price", 5}}})));
    int hints = 0;
    const json end = FollowHints(scratch, {}, false, 150, hints);
    ASSERT_FALSE(end.is_null());
    EXPECT_EQ(end["gameState"], "GameDone");
    EXPECT_FALSE(end["buy"][0]["active"]) << "the lane was bought";
}

// A red on the only lorry and three blues left: no order clears the pile any more (each blue would mix it, and
// the reds cannot fill it). The warning says so within 2 s of the landing, the hint says so and charges nothing,
// and undoing both reds makes the pile winnable again.
TEST(Hint, ALostPileIsToldByTheWarningAndTheHintForFree) {
    Scratch scratch;
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 0}), BrickEntry("r2", "red", {-2, 0.25f, 2}),
                                                          BrickEntry("b1", "blue", {0, 0.25f, 0}), BrickEntry("b2", "blue", {2, 0.25f, 2}),
                                                          BrickEntry("b3", "blue", {4, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    scratch.WriteSave(1, 40);
    const SimResult run = RunSim(scratch, "frames 30\nstate\ntap-brick r1\nwait 1\ntap-brick r2\nframes 42\n" +
                                              StatePerFrame(120) + "click HintButton\nstate\n" +
                                              "click UndoButton\nwait 2\nclick UndoButton\nwait 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto s = run.States();
    ASSERT_EQ(s.size(), 123u);
    EXPECT_EQ(s[0]["winnable"], true);
    int knownAt = -1;
    for (int i = 1; i <= 120 && knownAt < 0; ++i) {
        if (s[static_cast<std::size_t>(i)]["winnable"] == false) knownAt = i;
    }
    ASSERT_GE(knownAt, 1) << "the warning comes within 2 s of the landing";
    EXPECT_EQ(UiText(s[120], "LostBannerText"), "No way to clear this pile any more");
    EXPECT_EQ(s[120]["gameState"], "Start") << "the level plays on until the player gives up";
    const json& hinted = s[121];
    EXPECT_EQ(hinted["hint"], (json{{"lost", true}})) << "the answer was there: the hint says so at once";
    EXPECT_EQ(hinted["coins"], 40) << "a hint from a lost pile is free";
    EXPECT_EQ(UiText(hinted, "LostBannerText"), "This pile can't be cleared any more");
    const json& undone = s[122];
    EXPECT_EQ(undone["coins"], 20);
    EXPECT_EQ(undone["winnable"], true);
    EXPECT_EQ(UiText(undone, "LostBannerText"), "");
}

// At the start of a level the game's answer is the analysis's: `brickhaul levels` and `winnable` agree.
TEST(Hint, WinnableAtTheStartAgreesWithTheLevelAnalysis) {
    Scratch scratch;
    const RunOutput levels = RunLevels(scratch, {"--plays", "0", "--from", "1", "--to", "26", "--jobs", "2"});
    ASSERT_EQ(levels.exitCode, 0) << levels.err;
    std::istringstream lines(levels.out);
    int compared = 0;
    for (std::string line; std::getline(lines, line);) {
        const json analysis = json::parse(line);
        const int number = analysis["level"];
        const SimResult run = RunShippedSim(scratch, "frames 60\nstate\n", {"--level", std::to_string(number)});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_EQ(run.States().at(0)["winnable"], analysis["winnable"]) << "level " << number;
        ++compared;
    }
    EXPECT_EQ(compared, 26);
}
