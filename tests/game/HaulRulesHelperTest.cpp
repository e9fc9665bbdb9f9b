/*
 * Checks the rules for loading lorries, paying for them and buying lanes, as plain function calls
 * with no scene set up. Loads are built by landing bricks through the same HaulRulesHelper::Land
 * that the first test measures, so the choice of a lorry is tested on loads the rules themselves
 * produced.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/HaulRulesHelper.h"

namespace {

const glm::vec4 kRed{0.9f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kBlue{0.2f, 0.4f, 0.9f, 1.0f};

// The landings' results are dropped, so only the state of the load carries over to the caller.
LorryLoad LoadOf(StackRule rule, const std::vector<glm::vec4>& colours) {
    LorryLoad load;
    for (const auto& c : colours) HaulRulesHelper::Land(rule, load, {1.0f, 0.5f, 1.0f}, c);
    return load;
}

}  // namespace

TEST(HaulRules, ALandingPaysOnlyWhenItFillsALoadThatHasNotFailed) {
    struct Case {
        std::vector<glm::vec4> before;
        glm::vec4 brick;
        bool failed, full;
        int coins;
    };
    const Case cases[] = {
        {{}, kRed, false, false, 0},
        {{kRed, kRed}, kRed, false, true, HaulRulesHelper::kCoinsPerFullLorry},
        // The third brick of the only layer mixes it: the level is lost, though the row is full.
        {{kRed, kRed}, kBlue, true, true, 0},
    };
    for (const Case& c : cases) {
        // The earlier bricks land first; only the last landing is judged. Three bricks make one
        // row, so it is still in layer 0.
        LorryLoad load = LoadOf(StackRule::Three, c.before);
        const auto landing = HaulRulesHelper::Land(StackRule::Three, load, {1.0f, 0.5f, 1.0f}, c.brick);
        EXPECT_EQ(landing.layer, 0u);
        EXPECT_EQ(landing.outcome.failed, c.failed);
        EXPECT_EQ(landing.outcome.full, c.full);
        EXPECT_EQ(landing.outcome.coinsPaid, c.coins);
    }
}

TEST(HaulRules, TheChoicePrefersTheCarriedColourThenAnAcceptingLorryAndSkipsFullOnes) {
    const std::vector<LorryLoad> loads = {LoadOf(StackRule::FillPlus, {kRed, kRed, kRed}),  // full
                                          LoadOf(StackRule::FillPlus, {kBlue}), LoadOf(StackRule::FillPlus, {}),
                                          LoadOf(StackRule::FillPlus, {kRed})};
    // 99 is no valid index, so a call that left it unset would show.
    std::size_t chosen = 99;
    // Lorry 3 already carries red and wins over the empty lorry 2, though that comes earlier;
    // lorry 0 is red too, but full.
    EXPECT_EQ(HaulRulesHelper::Choose(StackRule::FillPlus, loads, kRed, chosen), LorryChoice::CarriesColour);
    EXPECT_EQ(chosen, 3u);
    const glm::vec4 green{0.2f, 0.8f, 0.3f, 1.0f};
    // No lorry carries green, and the blue one at index 1 is passed over, which leaves the empty
    // one.
    EXPECT_EQ(HaulRulesHelper::Choose(StackRule::FillPlus, loads, green, chosen), LorryChoice::Accepts);
    EXPECT_EQ(chosen, 2u);
}

TEST(HaulRules, ADepartedLorrysLaneMovesUpAndTheFreshOneJoinsAtTheEnd) {
    std::array<int, 4> lane{1, 2, 3, 4};
    // The range starts at the leaving lorry and its end is exclusive: 2, 3 becomes 3, 9, while 1
    // and 4 lie outside it and must not move.
    HaulRulesHelper::Refill(lane.begin() + 1, lane.begin() + 3, 9);  // a lane of lorries 1, 2, 3; 2 leaves
    EXPECT_EQ(lane, (std::array<int, 4>{1, 3, 9, 4}));
}

TEST(HaulRules, APurchaseNeedsItsPriceAndOpensTheFirstClosedLane) {
    EXPECT_TRUE(HaulRulesHelper::CanAfford(10, 10));
    EXPECT_FALSE(HaulRulesHelper::CanAfford(9, 10));
    EXPECT_EQ(HaulRulesHelper::CoinsAfterPurchase(15, 10), 5);
    const std::vector<bool> open = {true, false, false};
    EXPECT_EQ(HaulRulesHelper::LaneOpenedByPurchase(open.size(), [&](std::size_t i) { return bool(open[i]); }), 1u);
    // With every lane open there is none to buy, and the result tests as false.
    EXPECT_FALSE(HaulRulesHelper::LaneOpenedByPurchase(1, [](std::size_t) { return true; }));
}
