#include <gtest/gtest.h>

#include <fstream>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// Two red bricks `redLength` long and a blue one 1 long, each free on its own; one lane of one lorry.
void ThreeBricks(const Scratch& scratch, float redLength = 2.0f) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}, {redLength, 0.5f, 1}),
                                                          BrickEntry("r2", "red", {1, 0.25f, 2}, {redLength, 0.5f, 1}),
                                                          BrickEntry("bx", "blue", {4, 0.25f, -1})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// What an undo must give back: the lanes and their lorries exactly, and where each brick is and how it shows.
json Position(const json& state) {
    json bricks = json::array();
    for (const auto& b : state.at("bricks")) {
        bricks.push_back({b.at("id"), b.at("state"), b.at("removable"), b.at("pos"), b.at("rot"), b.at("screen")});
    }
    return {{"lanes", state.at("lanes")}, {"bricks", bricks}, {"gameState", state.at("gameState")}};
}

struct RuleCase {
    const char* rule;
    float redLength;  // two red bricks leave the lorry short of full
};
const RuleCase kRules[] = {{"Three", 2.0f}, {"Across", 2.0f}, {"FillPlus", 1.0f}};

}  // namespace

// Under each stack rule an undo after a landing and one from the game-over card give the lorry back exactly as
// it was before the landing (its layers, colours, failed state) and the brick its place on the pile; play goes
// on from there. Three's second brick opens a layer of its own, which the undo closes again.
TEST(Undo, EachUndoRestoresTheLorryAndThePileExactlyUnderEveryStackRule) {
    for (const auto& [rule, redLength] : kRules) {
        SCOPED_TRACE(rule);
        Scratch scratch;
        ThreeBricks(scratch, redLength);
        scratch.WriteSave(1, 50);
        const std::string undo = "click UndoButton\nwait 2\nstate\n";
        const SimResult run = RunSim(scratch,
                                     "state\ntap-brick r1\nwait 2\nstate\ntap-brick r2\nwait 2\nstate\n" + undo + undo +
                                         "tap-brick r1\nwait 2\nstate\ntap-brick bx\nwait 2\nstate\n" + undo +
                                         "tap-brick r2\nwait 2\nstate\n",
                                     {"--stack-rule", rule});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        const auto s = run.States();
        ASSERT_EQ(s.size(), 9u);
        const json &start = s[0], &one = s[1], &two = s[2], &undoneTwo = s[3], &undoneOne = s[4];
        const json &again = s[5], &lost = s[6], &undoneLoss = s[7], &playedOn = s[8];
        ASSERT_EQ(LayersOf(two["lanes"][0]["lorries"][0]).size(), std::string(rule) == "Three" ? 2u : 1u);
        EXPECT_EQ(Position(undoneTwo), Position(one));
        EXPECT_EQ(Position(undoneOne), Position(start));
        EXPECT_EQ(Position(again), Position(one)) << "the brick plays again as before";

        EXPECT_EQ(lost["panel"], "GameOverPanel");
        EXPECT_TRUE(lost["lanes"][0]["lorries"][0]["failed"]);
        EXPECT_EQ(Position(undoneLoss), Position(again));
        EXPECT_EQ(undoneLoss["panel"], "IngamePanel");
        EXPECT_TRUE(undoneLoss["inputActive"]);
        EXPECT_EQ(BrickIn(playedOn, "r2")["state"], "lorry") << "play goes on after the undo";
        EXPECT_EQ(undoneLoss["coins"], 20) << "three undos at 10 coins each";
    }
}

// Nothing comes back from a lorry that has left, nothing is taken back while a brick flies, and an undo the
// player cannot pay for does nothing: none of these charge.
TEST(Undo, NoUndoFromADepartedLorryInFlightOrWithoutTheCoins) {
    Scratch scratch;
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("a", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("b", "red", {0, 0.25f, 2}),
                                                          BrickEntry("c", "red", {3, 0.25f, 0}),
                                                          BrickEntry("d", "blue", {3, 0.25f, 3})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    scratch.WriteSave(1, 20);
    const SimResult run = RunSim(scratch,
                                 "tap-brick a\nwait 2\ntap-brick b\nwait 2\ntap-brick c\nwait 3\nstate\n"
                                 "click UndoButton\nwait 1\nstate\n"
                                 "tap-brick d\nframes 6\nclick UndoButton\nwait 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto s = run.States();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]["departed"].size(), 1u);
    EXPECT_EQ(Position(s[1]), Position(s[0])) << "the full lorry's bricks stay on it";
    EXPECT_EQ(s[1]["coins"], 25);
    EXPECT_EQ(BrickIn(s[2], "d")["state"], "lorry") << "no undo while the brick flew";
    EXPECT_EQ(s[2]["coins"], 25);

    Scratch poor;
    ThreeBricks(poor);
    poor.WriteSave(1, 9);
    const SimResult broke = RunSim(poor, "tap-brick r1\nwait 2\nstate\nclick UndoButton\nwait 2\nstate\n");
    ASSERT_EQ(broke.exitCode, 0) << broke.Explain();
    EXPECT_EQ(Position(broke.States().at(1)), Position(broke.States().at(0)));
    EXPECT_EQ(broke.States().at(1)["coins"], 9);
}

// Stars count the aids a clear used: none 3, one 2, more 1; a replay keeps the best a level ever had.
TEST(Undo, StarsCountTheUndosAndAReplayKeepsTheBest) {
    Scratch scratch;
    for (const char* file : {"01.json", "02.json"}) {
        scratch.WriteLevel(file, LevelEntry(json::array({BrickEntry("a", "red", {-3, 0.25f, 0}),
                                                         BrickEntry("b", "red", {0, 0.25f, 2}),
                                                         BrickEntry("c", "red", {3, 0.25f, 0})}),
                                            json::array({LaneEntry({{-3, 0, -6}})})));
    }
    scratch.WriteSave(1, 100);
    const std::string undoA = "tap-brick a\nwait 2\nclick UndoButton\nwait 1\n";
    const std::string clear = "tap-brick a\nwait 1\ntap-brick b\nwait 1\ntap-brick c\nwait 3\nstate\nclick NextButton\nwait 0.3\n";
    const std::string replayOne = "click PauseButton\nwait 0.3\nclick LevelsButton\nwait 0.3\nclick LevelCell-1\nwait 0.3\n";
    struct Step {
        std::string script;
        const char* shown;
        json kept;
    };
    const Step steps[] = {
        {undoA + clear, "2 stars", {{"1", 2}}},
        {replayOne + clear, "3 stars", {{"1", 3}}},
        {replayOne + undoA + undoA + clear, "1 star", {{"1", 3}}},
    };
    for (const Step& step : steps) {
        const SimResult run = RunSim(scratch, step.script);
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        const json done = run.States().at(0);
        EXPECT_EQ(done["panel"], "GameDonePanel");
        bool shown = false;
        for (const auto& t : done["ui"]) shown = shown || (t["name"] == "LevelStars" && t["text"] == step.shown);
        EXPECT_TRUE(shown) << step.shown;
        std::ifstream in(scratch.save());
        EXPECT_EQ(json::parse(in)["Progress"]["value"], step.kept);
    }
}
