/*
 * Plays one headless run in which a third red brick fills a lorry, then walks the printed frames
 * to check how payment, input gate and exchange of lorries follow one another. The script prints
 * 200 consecutive frames and one closing state, and times are measured from the frame in which the
 * brick lands. The blue brick is tapped twice, once with input off and once after it is back.
 */
#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// The time checks allow one and a half frames, 0.025 s, because an event shows up in the first
// state printed after it.
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST(LorryDone, AFullLorryPaysFiveCoinsDrivesOffAndAFreshOneTakesItsPlaceWhileTapsAreIgnored) {
    Scratch scratch;
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 0}), BrickEntry("r2", "red", {-2, 0.25f, 0}),
                                          BrickEntry("r3", "red", {0, 0.25f, 0}), BrickEntry("x", "blue", {3, 0.25f, 0})}),
                             json::array({LaneEntry({{-3, 0, -6}, {2, 0, -6}})})));
    // Starting from 7 coins tells an added reward from a total that was merely set: 7 + 5 = 12.
    scratch.WriteSave(1, 7);
    const SimResult run = RunSim(scratch,
                                 "tap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\n"
                                 "tap-brick r3\n" +
                                     StatePerFrame(50) +  // r3 lands and fills the lorry
                                     "tap-brick x\n" +    // while input is off
                                     StatePerFrame(150) + "tap-brick x\nwait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 201u);

    // Index 0 doubles as "not found". A flight takes about 42 frames, so a real landing falls
    // inside the first 50 and well after 0.
    std::size_t landed = 0;
    for (std::size_t i = 0; i < 50 && !landed; ++i) {
        if (BrickIn(states[i], "r3")["state"] == "lorry") landed = i;
    }
    ASSERT_NE(landed, 0u) << "r3 never landed";
    const double landing = states[landed]["t"].get<double>();
    const json full = LorryIn(states[landed], "lorry-1");
    EXPECT_TRUE(full["full"]);
    EXPECT_EQ(LayersOf(full), (std::vector<std::vector<std::string>>{{"r1", "r2", "r3"}}));
    EXPECT_FALSE(states[landed]["inputActive"]) << "input pauses from the confetti on";

    // Walk the frames from the landing: the coins, the counter and the input gate.
    double paidAt = -1, inputBackAt = -1, countDoneAt = -1;
    int lastCounter = 7;
    // Index 200 is left out: it is the state after the second tap.
    for (std::size_t i = landed; i < 200; ++i) {
        const json& s = states[i];
        const double t = s["t"].get<double>() - landing;
        const int coins = s["coins"];
        const int counter = s["counter"];
        if (paidAt < 0 && coins != 7) {
            paidAt = t;
            EXPECT_EQ(coins, 12);
            EXPECT_TRUE(s["counting"]) << "the reward starts counting as the coins are added";
        }
        EXPECT_GE(counter, lastCounter) << "the counter only rises during a reward, at " << t;
        EXPECT_LE(counter, 12);
        lastCounter = counter;
        if (paidAt >= 0 && countDoneAt < 0 && !s["counting"]) {
            countDoneAt = t;
            EXPECT_EQ(counter, 12) << "the count ends on the total";
        }
        // The very frame that gives input back must already show the finished exchange. The old
        // lorry started at x = -3, so 10 units on it stands at 7.
        if (inputBackAt < 0 && s["inputActive"]) {
            inputBackAt = t;
            EXPECT_EQ(LorryIds(s, 0), (std::vector<std::string>{"lorry-2", "lorry-3"}))
                << "the replacement is last in its lane's list";
            EXPECT_EQ(Vec3(LorryIn(s, "lorry-3")["pos"]), glm::vec3(-3, 0, -6)) << "at the old lorry's place";
            ASSERT_EQ(s["departed"].size(), 1u);
            EXPECT_EQ(s["departed"][0]["id"], "lorry-1");
            EXPECT_NEAR(Vec3(s["departed"][0]["pos"]).x, 7.0f, 1e-3f) << "10 units along its right";
            EXPECT_EQ(LayersOf(s["departed"][0]), (std::vector<std::vector<std::string>>{{"r1", "r2", "r3"}}));
        } else if (inputBackAt < 0) {
            EXPECT_EQ(LorryIds(s, 0), (std::vector<std::string>{"lorry-1", "lorry-2"}))
                << "a leaving lorry stays in its lane's list until it has gone, at " << t;
        }
    }
    EXPECT_NEAR(paidAt, 0.2, 1.5 * kFrame);
    EXPECT_NEAR(inputBackAt, 0.2 + 0.3 + 0.6, 1.5 * kFrame);
    // An end that was not seen leaves countDoneAt at -1, which fails here.
    EXPECT_GT(countDoneAt, paidAt) << "the count never ended";

    // The last frame before the second tap. Input returned some 90 frames earlier, so a tap that
    // was stored instead of dropped would have landed by now.
    const json& ignored = states[199];
    EXPECT_EQ(BrickIn(ignored, "x")["state"], "pile") << "the tap while input was off did nothing";
    EXPECT_EQ(BrickIn(ignored, "x")["triggers"]["Blocked"], 0);

    const json& end = states.back();
    EXPECT_EQ(LayersOf(LorryIn(end, "lorry-2")), (std::vector<std::vector<std::string>>{{"x"}}))
        << "once input is back, a tap goes to the first lorry of the new list";
    EXPECT_EQ(end["coins"], 12);
    EXPECT_EQ(end["counter"], 12);
}
