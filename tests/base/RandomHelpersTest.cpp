/*
 * Random helpers are tested in two ways. Those on the global generator are compared with raw draws
 * replayed from the same seed, which fixes both the number and the order of the draws. Those
 * taking a caller's generator get scripted doubles, so boundary values such as exactly one half
 * can be fed in. Every replay has to reseed just before the call it checks.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "RandomTestSupport.h"
#include "base/Extensions/GlobalRandomHelper.h"
#include "base/Extensions/SystemRandomExtensions.h"
#include "engine/core/Random.h"

namespace {

using testing_random::GlobalDrawsTaken;
using testing_random::ScriptedRandom;
using Torvin::Base::GlobalRandomHelper;
using Torvin::Base::SystemRandomExtensions;

// The counts matter to seeded sequences: one draw more or less in a helper would shift every value
// drawn after it.
TEST(GlobalRandomHelper, EachHelperTakesItsDrawsFromTheGlobalSource) {
    EXPECT_EQ(GlobalDrawsTaken([] { GlobalRandomHelper::Sign(); }), 1);
    EXPECT_EQ(GlobalDrawsTaken([] { GlobalRandomHelper::SignAsInt(); }), 1);
    EXPECT_EQ(GlobalDrawsTaken([] { GlobalRandomHelper::Bool(); }), 1);
    EXPECT_EQ(GlobalDrawsTaken([] { GlobalRandomHelper::SignedRange(2, 5); }), 2);
    EXPECT_EQ(GlobalDrawsTaken([] { GlobalRandomHelper::Range(glm::vec3(0), glm::vec3(1)); }), 3);
}

TEST(GlobalRandomHelper, SignedRangeDrawsTheSignFirstThenTheMagnitude) {
    bool sawNegative = false, sawPositive = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        // The expected value takes the two draws by hand, below one half meaning negative, then a
        // magnitude in 2..5. If the helper drew them the other way round, the results would
        // differ.
        const bool negative = engine::Random::value() < 0.5f;
        const float magnitude = engine::Random::Range(2.0f, 5.0f);
        engine::Random::InitState(seed);
        const float drawn = GlobalRandomHelper::SignedRange(2, 5);
        EXPECT_EQ(drawn, negative ? -magnitude : magnitude) << seed;
        EXPECT_GE(std::abs(drawn), 2.0f);
        EXPECT_LE(std::abs(drawn), 5.0f);
        (drawn < 0 ? sawNegative : sawPositive) = true;
    }
    // Guards against a run of seeds that happens to test only one sign.
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(GlobalRandomHelper, RangeDrawsTheAxesInTheOrderXYZ) {
    const glm::vec3 min(0, 10, 100), max(1, 20, 200);
    engine::Random::InitState(3);
    // Separate statements fix the draw order; C++ does not define the order in which function
    // arguments are evaluated.
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(10.0f, 20.0f);
    const float z = engine::Random::Range(100.0f, 200.0f);
    engine::Random::InitState(3);
    EXPECT_EQ(GlobalRandomHelper::Range(min, max), glm::vec3(x, y, z));
}

TEST(GlobalRandomHelper, SignsAndBoolsAgreeWithTheDrawnValue) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const float v = engine::Random::value();
        engine::Random::InitState(seed);
        EXPECT_EQ(GlobalRandomHelper::Sign(), v >= 0.5f ? 1.0f : -1.0f);
        // Reseeded before each helper, so that all three see the same v.
        engine::Random::InitState(seed);
        EXPECT_EQ(GlobalRandomHelper::SignAsInt(), v >= 0.5f ? 1 : -1);
        engine::Random::InitState(seed);
        // Strictly above one half, unlike the signs: a draw of exactly 0.5 would give sign +1 but
        // false here.
        EXPECT_EQ(GlobalRandomHelper::Bool(), v > 0.5f);
    }
}

TEST(SystemRandomExtensions, SignsAndBoolsSplitAtOneHalfWithOneHalfOnTheUpperSide) {
    struct Case {
        double drawn;
        float sign;
        bool flag;
    };
    const Case cases[] = {{0.0, -1, false}, {0.4999999, -1, false}, {0.5, 1, true}, {0.75, 1, true}, {0.9999, 1, true}};
    for (const Case& c : cases) {
        // Three copies, because each of the three calls below uses up one double.
        ScriptedRandom r({}, {c.drawn, c.drawn, c.drawn});
        EXPECT_EQ(SystemRandomExtensions::NextSign(r), c.sign) << c.drawn;
        EXPECT_EQ(SystemRandomExtensions::NextSignAsInt(r), static_cast<int>(c.sign)) << c.drawn;
        // NextBool counts one half as true, where the global Bool expects more than one half.
        EXPECT_EQ(SystemRandomExtensions::NextBool(r), c.flag) << c.drawn;
    }
}

TEST(SystemRandomExtensions, NextFloatScalesTheDrawnDouble) {
    // One double for each of the five calls, taken in this order.
    ScriptedRandom r({}, {0.25, 0.75, 0.25, 0.25, 1.0 - 1e-12});
    EXPECT_EQ(SystemRandomExtensions::NextFloat(r, 2, 4), 2.5f);   // 2 * 0.25 + 2
    EXPECT_EQ(SystemRandomExtensions::NextFloat(r, 2, 4), 3.5f);   // 2 * 0.75 + 2
    EXPECT_EQ(SystemRandomExtensions::NextFloat(r, 4, 2), 3.5f);   // -2 * 0.25 + 4: the ends are not ordered
    EXPECT_EQ(SystemRandomExtensions::NextFloat(r), 0.25f);
    // A double just below 1 is closer to 1 than to any float below it.
    EXPECT_EQ(SystemRandomExtensions::NextFloat(r), 1.0f);
}

TEST(SystemRandomExtensions, ASeededGeneratorGivesFloatsInRange) {
    // A real generator now, to check the bounds over many draws instead of chosen values.
    engine::SeededRandom r(9);
    for (int i = 0; i < 500; ++i) {
        const float f = SystemRandomExtensions::NextFloat(r, -1, 1);
        EXPECT_GE(f, -1.0f);
        // The upper end is allowed, since narrowing a double just below 1 to float can round up to
        // it.
        EXPECT_LE(f, 1.0f);
    }
}

}  // namespace
