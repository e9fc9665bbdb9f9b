#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

// A level with three lanes: each purchase opens the next closed lane, whichever buy object is tapped; the
// camera that frames every lane takes over; a brick no open lorry carries goes to the third lane's empty lorry;
// and the level plays to its end.
TEST(ThreeLanes, EachPurchaseOpensTheNextLaneAndTheLevelPlaysToItsEnd) {
    Scratch scratch;
    json bricks = json::array();
    const char* colours[] = {"red", "blue", "yellow"};
    for (int i = 0; i < 9; ++i) {
        bricks.push_back(BrickEntry(std::string(1, colours[i % 3][0]) + std::to_string(i / 3 + 1), colours[i % 3],
                                    {static_cast<float>(i) - 4.0f, 0.25f, 0.0f}));
    }
    scratch.WriteLevel("01.json",
                       LevelEntry(bricks,
                                  json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}}),
                                               LaneEntry({{-3, 0, -12}})}),
                                  json::array({{{"pos", {3, 0, -9}}, {"price", 10}},
                                               {{"pos", {3, 0, -12}}, {"price", 10}}})));
    scratch.WriteSave(1, 25);
    // The second buy object first: it still opens the second lane.
    std::string script = "tap-buy 1\nwait 1.5\nstate\ntap-buy 0\nwait 1.5\nstate\n";
    for (const char* id : {"r1", "b1", "y1"}) script += std::string("tap-brick ") + id + "\nwait 2\n";
    script += "state\n";
    for (const char* id : {"r2", "r3", "b2", "b3", "y2", "y3"}) script += std::string("tap-brick ") + id + "\nwait 2\n";
    script += "state\n";
    const SimResult run = RunSim(scratch, script, {"--size", "390x844"});
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 4u);

    const json& one = states[0];
    ASSERT_EQ(one["lanes"].size(), 3u);
    EXPECT_TRUE(one["lanes"][1]["active"]);
    EXPECT_FALSE(one["lanes"][2]["active"]) << "one purchase opens one lane";
    EXPECT_FALSE(one["buy"][1]["active"]);
    EXPECT_TRUE(one["buy"][0]["active"]);
    EXPECT_EQ(one["camera"], "TwoLorryCam");
    EXPECT_EQ(one["coins"], 15);

    const json& two = states[1];
    EXPECT_TRUE(two["lanes"][2]["active"]);
    EXPECT_EQ(two["coins"], 5);
    EXPECT_EQ(two["camera"], "TwoLorryCam");

    const json& spread = states[2];
    for (std::size_t lane = 0; lane < 3; ++lane) {
        const auto ids = LorryIds(spread, lane);
        ASSERT_EQ(ids.size(), 1u);
        const auto layers = LayersOf(LorryIn(spread, ids[0]));
        ASSERT_FALSE(layers.empty()) << "lane " << lane + 1;
        EXPECT_EQ(layers[0], std::vector<std::string>{std::string(1, colours[lane][0]) + "1"});
    }

    const json& end = states[3];
    EXPECT_EQ(end["gameState"], "GameDone");
    EXPECT_EQ(end["departed"].size(), 3u);
    EXPECT_EQ(end["coins"], 20);
}
