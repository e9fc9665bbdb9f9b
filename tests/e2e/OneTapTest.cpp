/*
 * Taps one brick in a small pile and follows it frame by frame: a free brick flies to the lorry
 * and uncovers the one below, a covered brick stays put. Both tests use the same level, in which
 * "top" covers "base" and "side" touches neither. Counters for triggers and drops show that a
 * reaction happened once, or not at all, where the final state alone could not.
 */
#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// "top" rests on the right end of the long "base", whose middle stays in view; "side" stands free on its own.
Scratch& TwoHighAndOneFree(Scratch& scratch) {
    // "base" is 3 long around x = 0, so it reaches from -1.5 to 1.5 and its upper face is at 0.5,
    // where "top" sits at x = 1.
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("base", "red", {0, 0.25f, 0}, {3, 0.5f, 1}),
                                                     BrickEntry("top", "red", {1, 0.75f, 0}),
                                                     BrickEntry("side", "blue", {4, 0.25f, 0})}),
                                        json::array({LaneEntry({{-3, 0, -6}})})));
    // Handing back the same scratch lets the call stand inside the arguments of RunSim.
    return scratch;
}

}  // namespace

TEST(OneTap, AFreeBrickFliesOntoTheLorryLandsAfterAboutSevenTenthsAndFreesWhatItCovered) {
    Scratch scratch;
    // One state before the tap and 60 after it make 61. That second covers the flight of about 42
    // frames and leaves some 18 for the neighbours to react.
    const SimResult run = RunSim(TwoHighAndOneFree(scratch), "state\ntap-brick top\n" + StatePerFrame(60));
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 61u);

    const json& before = states[0];
    EXPECT_FALSE(BrickIn(before, "base")["removable"]);
    EXPECT_TRUE(BrickIn(before, "top")["removable"]);
    EXPECT_TRUE(BrickIn(before, "side")["removable"]);
    EXPECT_EQ(BrickIn(before, "side")["triggers"]["Free"], 0) << "free from the start, shown without the trigger";

    // The finger goes down in the first frame after the tap command.
    const double tapTime = before["t"].get<double>() + kFrame;
    // Index 0 is the state before the tap, so it can stand for "not landed". Until the landing,
    // each frame must report the brick as flying, from the first one on.
    std::size_t landed = 0;
    for (std::size_t i = 1; i < states.size() && !landed; ++i) {
        const json& top = BrickIn(states[i], "top");
        if (top["state"] == "lorry") landed = i;
        else EXPECT_EQ(top["state"], "flying") << "frame " << states[i]["frame"];
    }
    ASSERT_NE(landed, 0u) << "the brick never landed";
    // Accepts 0.675 to 0.725 s.
    EXPECT_NEAR(states[landed]["t"].get<double>() - tapTime, 0.7, 1.5 * kFrame);

    const json& atLanding = states[landed];
    const json lorry = LorryIn(atLanding, "lorry-1");
    ASSERT_FALSE(lorry.is_null());
    EXPECT_EQ(LayersOf(lorry), (std::vector<std::vector<std::string>>{{"top"}}));
    EXPECT_EQ(lorry["drops"], 1);
    EXPECT_EQ(lorry["color"], BrickIn(atLanding, "top")["color"]) << "the body takes the colour of the load";
    EXPECT_EQ(lorry["stackColor"], BrickIn(atLanding, "top")["color"]);
    // One brick is a third of a load, so the lorry stays and, further down, no coins are paid.
    EXPECT_FALSE(lorry["full"]);
    EXPECT_FALSE(lorry["failed"]);
    EXPECT_NEAR(Vec3(BrickIn(atLanding, "top")["pos"]).z, -6.0f, 1e-4f) << "on the lorry's bed";
    EXPECT_FALSE(BrickIn(atLanding, "base")["removable"]) << "the neighbours re-test after the next physics step";

    const json& after = states.back();
    EXPECT_TRUE(BrickIn(after, "base")["removable"]);
    // Exactly one: later tests of a brick that is already free must not fire the trigger again.
    EXPECT_EQ(BrickIn(after, "base")["triggers"]["Free"], 1);
    EXPECT_EQ(BrickIn(after, "side")["triggers"]["Free"], 0) << "a brick whose state did not change is left alone";
    EXPECT_EQ(BrickIn(after, "top")["state"], "lorry");
    EXPECT_EQ(after["coins"], 0);
    EXPECT_TRUE(after["inputActive"]);
    EXPECT_TRUE(run.Errors().empty());
}

TEST(OneTap, ACoveredBrickPlaysBlockedAndStaysWhereItIs) {
    Scratch scratch;
    // The wait is longer than a flight, so a brick that had wrongly taken off would be on the
    // lorry by the time of the state.
    const SimResult run = RunSim(TwoHighAndOneFree(scratch), "tap-brick base\nwait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const json state = run.States().at(0);
    const json& base = BrickIn(state, "base");
    EXPECT_EQ(base["state"], "pile");
    EXPECT_EQ(base["triggers"]["Blocked"], 1);
    // Compared without tolerance: the blocked reaction must leave the reported position exactly as
    // the level set it.
    EXPECT_EQ(Vec3(base["pos"]), glm::vec3(0, 0.25f, 0));
    EXPECT_TRUE(LayersOf(LorryIn(state, "lorry-1")).empty());
    EXPECT_EQ(LorryIn(state, "lorry-1")["drops"], 0);
}
