/*
 * A float range is checked from construction through changing, testing, clamping, scaling, random
 * drawing and printing. The constructors order their input, but the changing operations do not
 * restore that order, so a range can end up inverted. The random test reseeds the global generator
 * to compare a draw with a direct call.
 */
#include "base/Math/MinMax.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using Torvin::Base::MinMax;

constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(MinMax, TwoValuesInEitherOrderGiveAnOrderedRange) {
    EXPECT_EQ(MinMax(5, 2), MinMax(2, 5));
    EXPECT_EQ(MinMax(5, 2).min, 2.0f);
    EXPECT_EQ(MinMax(5, 2).max, 5.0f);

    const MinMax point(3, 3);
    EXPECT_TRUE(point.Contains(3));
    // The width is 0, so every part, even one outside 0..1, scales to the single point.
    for (float part : {-1.0f, 0.0f, 0.5f, 2.0f}) EXPECT_EQ(point.GetScaledValue(part), 3.0f);
}

TEST(MinMax, FromValuesTakesTheExtremesAndFromNoneContainsNothing) {
    const std::vector<float> values{4, -1, 7, 2};
    EXPECT_EQ(MinMax(values), MinMax(-1, 7));

    // Braces are needed: with parentheses this line would declare a function. With no values the
    // ends stay at opposite extremes, min above max, which is why nothing can be contained.
    const MinMax none{std::span<const float>()};
    EXPECT_EQ(none.min, kFloatMax);
    EXPECT_EQ(none.max, -kFloatMax);
    for (float v : {-kFloatMax, -1.0f, 0.0f, 1e30f, kFloatMax}) EXPECT_FALSE(none.Contains(v)) << v;
    // Below min is tested first, so every value below the largest float clamps to min...
    for (float v : {-kFloatMax, -1.0f, 0.0f, 1e30f}) EXPECT_EQ(none.Clamp(v), kFloatMax) << v;
    // ...and the largest float itself, not below min but above max, clamps to max.
    EXPECT_EQ(none.Clamp(kFloatMax), -kFloatMax);
}

TEST(MinMax, OffsetAndExpandChangeTheReceiverAndReturnIt) {
    MinMax r(0, 2);
    const MinMax returned = r.Offset(1);
    EXPECT_EQ(r, MinMax(1, 3));
    EXPECT_EQ(returned, MinMax(1, 3));

    MinMax e(0, 2);
    // The amount is the total growth, half on each side: 0 - 1 and 2 + 1.
    EXPECT_EQ(e.Expand(2), MinMax(-1, 3));
    EXPECT_EQ(e, MinMax(-1, 3));
    // Nothing keeps the order afterwards: shrinking past zero width inverts the range.
    e.Expand(-6);
    // Half of -6 moves each end by 3: -1 + 3 = 2 and 3 - 3 = 0.
    EXPECT_EQ(e.min, 2.0f);
    EXPECT_EQ(e.max, 0.0f);
}

TEST(MinMax, ContainsAndClampIncludeBothEndsAndScaledValueExtrapolates) {
    const MinMax r(2, 6);
    struct Case {
        float value;
        bool contained;
        float clamped;
    };
    const Case cases[] = {{1, false, 2}, {2, true, 2}, {4, true, 4}, {6, true, 6}, {7, false, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.value), c.contained) << c.value;
        EXPECT_EQ(r.Clamp(c.value), c.clamped) << c.value;
    }
    EXPECT_EQ(r.GetScaledValue(0), 2.0f);
    EXPECT_EQ(r.GetScaledValue(1), 6.0f);
    // min + part * (max - min), so 2 + 0.25 * 4 = 3. The part is not limited to 0..1: 1.5 gives 8
    // and -0.5 gives 0.
    EXPECT_EQ(r.GetScaledValue(0.25f), 3.0f);
    EXPECT_EQ(r.GetScaledValue(1.5f), 8.0f);
    EXPECT_EQ(r.GetScaledValue(-0.5f), 0.0f);
}

TEST(MinMax, RandomValueComesFromTheGlobalSourceWithinTheRange) {
    const MinMax r(-2, 3);
    engine::Random::InitState(11);
    const float drawn = r.GetRandomValue();
    // Reseeding replays the same draw, so equality proves that GetRandomValue is one Range call
    // over the two ends, with no other draw before it.
    engine::Random::InitState(11);
    EXPECT_EQ(drawn, engine::Random::Range(-2.0f, 3.0f));
    for (int i = 0; i < 500; ++i) EXPECT_TRUE(r.Contains(r.GetRandomValue()));
}

TEST(MinMax, ToStringJoinsTheEndsWithADash) {
    EXPECT_EQ(MinMax(1.5f, 3).ToString(), "1.5 - 3");
    EXPECT_EQ(MinMax(-0.25f, 0).ToString(), "-0.25 - 0");
}

}  // namespace
