#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

using Layers = std::vector<std::vector<std::string>>;

// Two lanes, the second one for sale; six free bricks in a row and one behind.
void TwoLanes(const Scratch& scratch) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 0}), BrickEntry("r2", "red", {-2, 0.25f, 0}),
                                          BrickEntry("r3", "red", {0, 0.25f, 0}), BrickEntry("b1", "blue", {2, 0.25f, 0}),
                                          BrickEntry("b2", "blue", {4, 0.25f, 0}), BrickEntry("g1", "green", {-4, 0.25f, 3})}),
                             json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})}),
                             json::array({{{"pos", {3, 0, -9}}, {"price", 25}}})));
}

}  // namespace

TEST(LorryRouting, AColourOnALorryGoesThereElseTheFirstLorryThatAcceptsOverBothLanes) {
    Scratch scratch;
    TwoLanes(scratch);
    scratch.WriteSave(1, 30);
    const SimResult run = RunSim(scratch,
                                 "tap-buy 0\n"
                                 "tap-brick r1\nwait 1\n"  // both lorries empty: the first one
                                 "tap-brick b1\nwait 1\n"  // the first one carries red: the second lane's
                                 "tap-brick r2\nwait 1\n"
                                 "tap-brick r3\nwait 2.5\n"  // the first lorry is full and replaced
                                 "state\n"
                                 "tap-brick b2\nwait 1\n"  // blue is on the second lane's lorry, not the empty one
                                 "tap-brick g1\nwait 1\n"  // no green anywhere: the first that accepts
                                 "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 2u);

    const json& swapped = states[0];
    EXPECT_EQ(LorryIds(swapped, 0), std::vector<std::string>{"lorry-3"});
    ASSERT_EQ(LorryIds(swapped, 1), std::vector<std::string>{"lorry-2"}) << "the bought lane brings its lorry";
    EXPECT_EQ(LayersOf(LorryIn(swapped, "lorry-1")), (Layers{{"r1", "r2", "r3"}}));
    EXPECT_EQ(LayersOf(LorryIn(swapped, "lorry-2")), (Layers{{"b1"}}));

    const json& end = states[1];
    EXPECT_EQ(LayersOf(LorryIn(end, "lorry-2")), (Layers{{"b1", "b2"}}));
    EXPECT_EQ(LayersOf(LorryIn(end, "lorry-3")), (Layers{{"g1"}}));
    EXPECT_NE(end["gameState"], "GameOver") << "no stack was mixed";
    EXPECT_EQ(end["coins"], 30 - 25 + 5);
}

TEST(LorryRouting, AClosedLaneTakesNothingEvenWhenNoOpenLorryAccepts) {
    Scratch scratch;
    TwoLanes(scratch);
    const SimResult run = RunSim(scratch, "tap-brick r1\nwait 1\ntap-brick b1\nwait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const json end = run.States().at(0);
    EXPECT_FALSE(end["lanes"][1]["active"]);
    // Blue goes to the one open lorry, which carries red, and mixes its only layer.
    const json lorry = LorryIn(end, "lorry-1");
    EXPECT_EQ(LayersOf(lorry), (Layers{{"r1", "b1"}}));
    EXPECT_TRUE(lorry["failed"]);
    EXPECT_EQ(end["gameState"], "GameOver");
}
