/*
 * Plays one scripted run per starting balance and compares three snapshots: before the tap on the
 * buy object, right after it, and two seconds later. A balance that covers the price must open the
 * second lane, move the camera and lower the coins. A smaller one must leave all of that as it
 * was, in both later snapshots.
 */
#include <gtest/gtest.h>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// The balance written to the save, and whether it is enough for the lane's price of 25.
struct BuyCase {
    int coins;
    bool bought;
};

class BuyLane : public ::testing::TestWithParam<BuyCase> {};

}  // namespace

TEST_P(BuyLane, ATapOnTheBuyObjectOpensTheLaneWhenTheBalanceCoversThePrice) {
    const BuyCase c = GetParam();
    Scratch scratch;
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0})}),
                                        json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})}),
                                        json::array({{{"pos", {3, 0, -9}}, {"price", 25}}})));
    scratch.WriteSave(1, c.coins);
    const SimResult run = RunSim(scratch, "state\ntap-buy 0\nstate\nwait 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 3u);

    const json& before = states[0];
    EXPECT_EQ(before["camera"], "OneLorryCam");
    EXPECT_FALSE(before["lanes"][1]["active"]);
    EXPECT_TRUE(before["buy"][0]["active"]);
    EXPECT_EQ(before["buy"][0]["price"], 25);
    // The counter starts on the saved balance, so the later checks measure only what the tap
    // changed.
    EXPECT_EQ(before["counter"], c.coins);

    const json& tapped = states[1];
    const json& later = states[2];
    if (c.bought) {
        EXPECT_FALSE(tapped["buy"][0]["active"]);
        EXPECT_TRUE(tapped["lanes"][1]["active"]);
        EXPECT_EQ(LorryIds(tapped, 1), std::vector<std::string>{"lorry-2"});
        EXPECT_EQ(tapped["camera"], "TwoLorryCam");
        EXPECT_EQ(tapped["coins"], c.coins - 25);
        EXPECT_EQ(tapped["counter"], c.coins - 25) << "spending shows at once";
        EXPECT_FALSE(tapped["counting"]) << "without a counting animation";
        EXPECT_EQ(later["camera"], "TwoLorryCam");
        EXPECT_EQ(later["counter"], c.coins - 25);
    } else {
        // Checking both snapshots also catches a purchase that would go through only some time
        // after the tap.
        for (const json* s : {&tapped, &later}) {
            EXPECT_TRUE((*s)["buy"][0]["active"]);
            EXPECT_FALSE((*s)["lanes"][1]["active"]);
            EXPECT_EQ((*s)["camera"], "OneLorryCam");
            EXPECT_EQ((*s)["coins"], c.coins);
            EXPECT_EQ((*s)["counter"], c.coins);
        }
    }
}

// 25 and 24 sit on either side of the price: 25 buys and leaves 0 coins, 24 is one short and
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Balances, BuyLane,
                         ::testing::Values(BuyCase{30, true}, BuyCase{25, true}, BuyCase{24, false},
                                           BuyCase{0, false}),
                         [](const auto& info) {
                             // GoogleTest needs unique names of plain characters; the balances
                             // differ, giving for example 25Buys and 24DoesNothing.
                             return std::to_string(info.param.coins) + (info.param.bought ? "Buys" : "DoesNothing");
                         });
