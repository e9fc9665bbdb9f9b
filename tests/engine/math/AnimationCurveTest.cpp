#include "engine/math/AnimationCurve.h"

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EvaluatesHermiteSegmentsFromTheKeysTangents) {
    // Flat tangents from (0, 0) to (1, 1): the smoothstep 3s^2 - 2s^3, 0.15625 at s = 0.25.
    const AnimationCurve smooth{{0, 0}, {1, 1}};
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // Over a two-second segment the tangents scale by the length: from (1, 0, out 2) to (3, 4, in 0) at s = 0.5
    // the Hermite weights are h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125, so
    // 0.5 * 0 + 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 0 = 2.5.
    const AnimationCurve stretched{{1, 0, 0, 2}, {3, 4, 0, 0}};
    EXPECT_NEAR(stretched.Evaluate(2.0f), 2.5f, 1e-6f);

    // Matching tangents on a straight line reproduce the line.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    for (float t : {0.1f, 0.37f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-6f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve c{{1, 5}, {3, -2}};
    EXPECT_EQ(c.Evaluate(-10.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(3.0f), -2.0f);
    EXPECT_EQ(c.Evaluate(100.0f), -2.0f);
    EXPECT_EQ((AnimationCurve{{2, 7}}).Evaluate(0.0f), 7.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, AnInfiniteTangentHoldsTheValueAcrossTheSegment) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0, 1, 0, inf}, {1, 3, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrderThroughAddMoveAndRemove) {
    AnimationCurve c{{2, 20}, {0, 0}};  // given out of order
    EXPECT_EQ(c.GetKey(0).time, 0.0f);

    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already sits at time 1
    EXPECT_EQ(c.GetKey(1).value, 10.0f);
    EXPECT_EQ(c.AddKey(Keyframe(3, 30, 1, 2)), 3);
    EXPECT_EQ(c.GetKey(3), Keyframe(3, 30, 1, 2));

    // Times now 0, 1, 2, 3. Moving the key at 0 to 2.5 puts it between 2 and 3.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.5f, 25)), 2);
    EXPECT_EQ(c.GetKey(2), Keyframe(2.5f, 25));
    // Moving onto an occupied time keeps the key's old time but takes its new value.
    EXPECT_EQ(c.MoveKey(2, Keyframe(1, 77)), 2);
    EXPECT_EQ(c.GetKey(2), Keyframe(2.5f, 77));

    c.RemoveKey(0);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.GetKey(0).time, 2.0f);
}

TEST(AnimationCurve, BadKeyIndicesThrow) {
    AnimationCurve c{{0, 0}};
    EXPECT_THROW(c.GetKey(1), std::out_of_range);
    EXPECT_THROW(c.GetKey(-1), std::out_of_range);
    EXPECT_THROW(c.RemoveKey(1), std::out_of_range);
    EXPECT_THROW(c.MoveKey(1, Keyframe()), std::out_of_range);
    EXPECT_THROW(c.SmoothTangents(1, 0), std::out_of_range);
    EXPECT_THROW(AnimationCurve().GetKey(0), std::out_of_range);
}

TEST(AnimationCurve, SmoothTangentsGivesOneSlopeLeaningByWeight) {
    // Keys (0, 0), (1, 2), (3, 2): the slope before the middle key is 2, after it 0, and the chord between its
    // neighbours rises 2 over 3.
    const AnimationCurve base{{0, 0}, {1, 2}, {3, 2}};
    struct Case {
        int index;
        float weight;
        float slope;
    };
    const Case cases[] = {
        {1, 0.0f, 2.0f / 3.0f}, {1, 1.0f, 0.0f},   {1, -1.0f, 2.0f},
        {1, 0.5f, 1.0f / 3.0f},  // half way from the chord's 2/3 to the right side's 0
        {1, 5.0f, 0.0f},         // weights beyond 1 count as 1
        {0, 0.0f, 2.0f},        {2, 0.0f, 0.0f},  // end keys: the slope of their one segment
    };
    for (const Case& c : cases) {
        AnimationCurve curve = base;
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_NEAR(curve.GetKey(c.index).inTangent, c.slope, 1e-6f) << c.index << " " << c.weight;
        EXPECT_NEAR(curve.GetKey(c.index).outTangent, c.slope, 1e-6f) << c.index << " " << c.weight;
    }
    AnimationCurve lone{{1, 5, 3, -3}};
    lone.SmoothTangents(0, 0);
    EXPECT_EQ(lone.GetKey(0), Keyframe(1, 5, 0, 0));
}

}  // namespace
