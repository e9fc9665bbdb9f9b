/*
 * Fills a lorry with three red bricks and follows the change that comes after: the reward, the
 * drive off, the replacement and the return of input, with taps made in between. The first test
 * prints a state for each frame and measures the times from the landing of the last brick. The
 * second repeats the same fill with different taps and looks at the first frame on which input is
 * back. Both find their states by position in the output, so a script line that prints a state
 * cannot be added or dropped without moving the indices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// One simulated frame in seconds, the unit of the time tolerances below.
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST(LorryDone, AFullLorryPaysFiveCoinsDrivesOffAndAFreshOneTakesItsPlaceWhileTapsWait) {
    Scratch scratch;
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 0}), BrickEntry("r2", "red", {-2, 0.25f, 0}),
                                          BrickEntry("r3", "red", {0, 0.25f, 0}), BrickEntry("x", "blue", {3, 0.25f, 0})}),
                             json::array({LaneEntry({{-3, 0, -6}, {2, 0, -6}})})));
    // Starting from 7 coins, the reward shows as 12, which neither a lost save nor a reward paid
    // twice would give.
    scratch.WriteSave(1, 7);
    const SimResult run = RunSim(scratch,
                                 "tap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\n"
                                 "tap-brick r3\n" +
                                     StatePerFrame(50) +  // r3 lands and fills the lorry
                                     "tap-brick x\n" +    // while input is off: remembered
                                     StatePerFrame(150) + "wait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    // 50 states before the tap on "x", 150 after it and one at the end: indices 0 to 49, 50 to
    // 199, and 200.
    ASSERT_EQ(states.size(), 201u);

    // Index 0 doubles as "not found", which relies on r3 still being in the air in the first state
    // after its tap.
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
    // Starts at the saved coins, so that the first frame is held to the rising rule as well.
    int lastCounter = 7;
    for (std::size_t i = landed; i < 200; ++i) {
        const json& s = states[i];
        const double t = s["t"].get<double>() - landing;
        const int coins = s["coins"];
        const int counter = s["counter"];
        // The coins jump from 7 to 12 in one step, while the shown counter climbs there over later
        // frames.
        if (paidAt < 0 && coins != 7) {
            paidAt = t;
            EXPECT_EQ(coins, 12);
            EXPECT_TRUE(s["counting"]) << "the reward starts counting as the coins are added";
        }
        EXPECT_GE(counter, lastCounter) << "the counter only rises during a reward, at " << t;
        EXPECT_LE(counter, 12);
        lastCounter = counter;
        // The end of the count is looked for only after the payment, because "counting" can be
        // false before it too.
        if (paidAt >= 0 && countDoneAt < 0 && !s["counting"]) {
            countDoneAt = t;
            EXPECT_EQ(counter, 12) << "the count ends on the total";
        }
        // Taken once, on the first frame with input: the remembered tap, the new lorry and the
        // departed one must all show in this same state. Later frames pass through neither branch,
        // as "x" has left the pile by then.
        if (inputBackAt < 0 && s["inputActive"]) {
            inputBackAt = t;
            EXPECT_EQ(BrickIn(s, "x")["state"], "flying") << "the remembered tap is carried out as input comes back";
            EXPECT_EQ(s["queuedTap"], nullptr);
            EXPECT_EQ(LorryIds(s, 0), (std::vector<std::string>{"lorry-2", "lorry-3"}))
                << "the replacement is last in its lane's list";
            EXPECT_EQ(Vec3(LorryIn(s, "lorry-3")["pos"]), glm::vec3(-3, 0, -6)) << "at the old lorry's place";
            ASSERT_EQ(s["departed"].size(), 1u);
            EXPECT_EQ(s["departed"][0]["id"], "lorry-1");
            // The lorry stood at x = -3, so 10 units to the right put it at 7.
            EXPECT_NEAR(Vec3(s["departed"][0]["pos"]).x, 7.0f, 1e-3f) << "10 units along its right";
            EXPECT_EQ(LayersOf(s["departed"][0]), (std::vector<std::vector<std::string>>{{"r1", "r2", "r3"}}));
        } else if (inputBackAt < 0) {
            if (i >= 50) {  // from the tap on
                EXPECT_EQ(s["queuedTap"], "x") << "at " << t;
            }
            EXPECT_EQ(BrickIn(s, "x")["state"], "pile") << "at " << t;
            EXPECT_EQ(LorryIds(s, 0), (std::vector<std::string>{"lorry-1", "lorry-2"}))
                << "a leaving lorry stays in its lane's list until it has gone, at " << t;
        }
    }
    // An event is seen only in the next printed state, so its time can be late by part of a frame.
    // The tolerance of 1.5 frames is 0.025 s.
    EXPECT_NEAR(paidAt, 0.2, 1.5 * kFrame);
    // The parts add up to 1.1 s from the landing to the return of input.
    EXPECT_NEAR(inputBackAt, 0.2 + 0.3 + 0.6, 1.5 * kFrame);
    EXPECT_GT(countDoneAt, paidAt) << "the count never ended";

    const json& end = states.back();
    // The replacement went to the end of the list, so lorry-2 is now first and takes the blue
    // brick.
    EXPECT_EQ(LayersOf(LorryIn(end, "lorry-2")), (std::vector<std::vector<std::string>>{{"x"}}))
        << "once input is back, the tap goes to the first lorry of the new list";
    EXPECT_EQ(BrickIn(end, "x")["triggers"]["Blocked"], 0);
    EXPECT_EQ(end["coins"], 12);
    EXPECT_EQ(end["counter"], 12);
}

// During a lorry change only the last tap on a brick is remembered; it glows at once with a soft sound, and on
// the frame input comes back it is taken, or, if its brick cannot be taken then, it gets the blocked answer.
TEST(LorryDone, OnlyTheLastTapOfALorryChangeIsCarriedOutAndABlockedOneIsAnsweredAsBlocked) {
    Scratch scratch;
    // "top" lies on one end of the long "under", whose middle a finger can still reach; "spare" is free.
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 0}), BrickEntry("r2", "red", {-2, 0.25f, 0}),
                                               BrickEntry("r3", "red", {0, 0.25f, 0}), BrickEntry("spare", "blue", {3, 0.25f, -2}),
                                               BrickEntry("under", "green", {2, 0.25f, 2}, {3, 0.5f, 1}),
                                               BrickEntry("top", "green", {3, 0.75f, 2})}),
                                  json::array({LaneEntry({{-3, 0, -6}, {2, 0, -6}})})));
    // The last wait has to end after r3 has landed but before input returns, or the taps would not
    // fall into the change.
    const std::string fill = "tap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\ntap-brick r3\nwait 0.8\n";
    struct Case {
        const char* what;
        const char* taps;
        // The brick id the state must report as remembered once all the taps are made.
        const char* queued;
        const char* taken;    // the brick that leaves the pile as input returns, or ""
        const char* refused;  // the brick that gets the blocked answer, or ""
    };
    // In the second case "spare" must stay in the pile, since the later tap on "top" replaces it.
    // In the third, "top" is never tapped and still lies on "under" when input returns.
    const Case cases[] = {
        {"one tap", "tap-brick spare\n", "spare", "spare", ""},
        {"the last of two", "tap-brick spare\ntap-brick top\n", "top", "top", ""},
        {"a blocked brick", "tap-brick under\n", "under", "", "under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SimResult run = RunSim(scratch, fill + "state\n" + c.taps + "state\n" + StatePerFrame(70));
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        const auto states = run.States();
        // One state before the taps, one after them and 70 single frames. That is about 1.17 s,
        // enough to outlast the 1.1 s change, part of which has passed already.
        ASSERT_EQ(states.size(), 72u);
        ASSERT_FALSE(states[0]["inputActive"]) << "the taps come during the change";
        EXPECT_EQ(states[1]["queuedTap"], c.queued);
        EXPECT_NE(std::find(states[1]["sounds"].begin(), states[1]["sounds"].end(), "queued"), states[1]["sounds"].end());
        std::size_t back = 0;
        // Starts at 1 because state 0 was printed before the taps.
        for (std::size_t i = 1; i < states.size() && !back; ++i) {
            if (states[i]["inputActive"]) back = i;
            else {
                for (const char* id : {"spare", "top", "under"}) EXPECT_EQ(BrickIn(states[i], id)["state"], "pile");
            }
        }
        ASSERT_NE(back, 0u) << "input never came back";
        const json& s = states[back];
        EXPECT_EQ(s["queuedTap"], nullptr);
        for (const char* id : {"spare", "top", "under"}) {
            // An empty "taken" or "refused" matches no id, so the same two checks also prove that
            // the other bricks did not move and got no blocked answer.
            EXPECT_EQ(BrickIn(s, id)["state"], std::string(id) == c.taken ? "flying" : "pile") << id;
            EXPECT_EQ(BrickIn(s, id)["triggers"]["Blocked"], std::string(id) == c.refused ? 1 : 0) << id;
        }
    }
}
