#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// A red brick sets the lorry's colour; the blue ones go to it all the same and mix its one layer. The spare
// stays in the pile, away from the game-over panel's button.
void RedThenBlues(const Scratch& scratch) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}), BrickEntry("b1", "blue", {0, 0.25f, 0}),
                                          BrickEntry("b2", "blue", {3, 0.25f, 0}),
                                          BrickEntry("spare", "green", {-4, 0.25f, 4})}),
                             json::array({LaneEntry({{-3, 0, -6}})})));
}

void ExpectFreshLevel(const json& s, const std::string& lorry) {
    EXPECT_EQ(s["panel"], "IngamePanel");
    EXPECT_TRUE(s["inputActive"]);
    ASSERT_EQ(s["bricks"].size(), 4u);
    EXPECT_EQ(BrickIn(s, "r1")["state"], "pile");
    EXPECT_EQ(Vec3(BrickIn(s, "r1")["pos"]), glm::vec3(-3, 0.25f, 0));
    EXPECT_EQ(BrickIn(s, "b2")["state"], "pile");
    // Lorries are numbered as they are made: one rebuild makes exactly one new lorry.
    EXPECT_EQ(LorryIds(s, 0), std::vector<std::string>{lorry});
    EXPECT_TRUE(LorryIn(s, lorry)["layers"].empty());
    EXPECT_TRUE(s["departed"].empty());
}

}  // namespace

TEST(GameOver, TwoGameOversThenOneRetryRebuildTheSameLevelOnceAndItCanEndAndRetryAgain) {
    Scratch scratch;
    RedThenBlues(scratch);
    const SimResult run = RunSim(scratch,
                                 "tap-brick r1\nwait 1\n"
                                 // Both blues are on their way before the first lands: two game overs.
                                 "tap-brick b1\ntap-brick b2\n"
                                 "wait 1\nstate\n"
                                 "tap-brick spare\nwait 1\nstate\n"  // input is off: nothing
                                 "click RetryButton\nstate\nwait 0.5\nstate\n"
                                 "tap-brick r1\nwait 1\ntap-brick b1\nwait 2\nstate\n"
                                 "click RetryButton\nwait 0.5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 6u);

    const json& over = states[0];
    EXPECT_EQ(over["gameState"], "GameOver");
    EXPECT_EQ(over["panel"], "GameOverPanel");
    EXPECT_FALSE(over["inputActive"]);
    const json lorry = LorryIn(over, "lorry-1");
    EXPECT_EQ(LayersOf(lorry), (std::vector<std::vector<std::string>>{{"r1", "b1", "b2"}}));
    EXPECT_TRUE(lorry["failed"]);
    EXPECT_EQ(states[1], [&] {
        json same = over;  // the tap changed nothing but the clock
        same["t"] = states[1]["t"];
        same["frame"] = states[1]["frame"];
        same["sounds"] = json::array();  // not even a tap is heard
        return same;
    }());

    ExpectFreshLevel(states[2], "lorry-2");
    ExpectFreshLevel(states[3], "lorry-2");
    EXPECT_EQ(states[3]["gameState"], "GameOver") << "nothing resets the state until the next game over";

    EXPECT_EQ(states[4]["panel"], "GameOverPanel") << "the rebuilt level ends again";
    ExpectFreshLevel(states[5], "lorry-3");
}

// The game-over card comes in after a beat: until it has, its button takes no tap, neither one at its place
// (where a brick of the pile may lie) nor a click by name; once it is in, both retry.
TEST(GameOver, TheRetryButtonTakesTapsOnlyOnceItsCardHasComeIn) {
    Scratch scratch;
    RedThenBlues(scratch);
    // The landing that mixes the lorry's one layer comes 0.7 s after the tap: "wait 0.68" ends on its frame.
    const std::string toLanding = "tap-brick r1\nwait 1\ntap-brick b1\nwait 0.68\n";
    const SimResult probe = RunSim(scratch, toLanding + "state\nwait 1\nstate\n", {"--size", "390x844"});
    ASSERT_EQ(probe.exitCode, 0) << probe.Explain();
    const auto probed = probe.States();
    ASSERT_EQ(probed.size(), 2u);
    ASSERT_EQ(probed[0]["gameState"], "GameOver");
    json label;
    for (const json& text : probed[1]["ui"]) {
        if (text["name"] == "RetryButtonLabel") label = text["rect"];
    }
    ASSERT_TRUE(label.is_array());
    const std::string atButton = "tap " + std::to_string((label[0].get<double>() + label[2].get<double>()) / 2) + " " +
                                 std::to_string((label[1].get<double>() + label[3].get<double>()) / 2) + "\n";

    struct Case {
        const char* how;
        std::string tap;
        const char* after;  // seconds from the landing
        bool retries;
    };
    const Case cases[] = {
        {"a tap at the button, in the beat", atButton, "0.02", false},
        {"a click, in the beat", "click RetryButton\n", "0.1", false},
        {"a tap at the button, while the card fades in", atButton, "0.7", false},
        {"a tap at the button, once the card is in", atButton, "1", true},
        {"a click, once the card is in", "click RetryButton\n", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const SimResult run = RunSim(scratch, toLanding + "wait " + c.after + "\n" + c.tap + "wait 0.1\nstate\n",
                                     {"--size", "390x844"});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        const json s = run.States().at(0);
        EXPECT_EQ(s["panel"], c.retries ? "IngamePanel" : "GameOverPanel");
        EXPECT_EQ(BrickIn(s, "r1")["state"], c.retries ? "pile" : "lorry");
    }
}
