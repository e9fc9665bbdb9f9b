#include "base/Extensions/AnimationCurveExtensions.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Hermite from (0, 0, out 0) to (1, 1, in 2) is exactly s^2 on 0..1: h01 + 2 * h11 = 3s^2 - 2s^3 + 2s^3 - 2s^2.
AnimationCurve Square() { return AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 0}}; }

// Slope 0.04 up to 0.5 (the line 0.04 t), then flat at 0.02 up to 1.
AnimationCurve RiseThenFlat() { return AnimationCurve{{0, 0, 0, 0.04f}, {0.5f, 0.02f, 0.04f, 0}, {1, 0.02f, 0, 0}}; }

TEST(AnimationCurveExtensions, DifferentiateIsCentralInsideTheSpanAndOneSidedAtItsEnds) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    // Values near 1 carry a float rounding of about 6e-8 each, over a step of 2e-6: a few percent of the slope.
    EXPECT_NEAR(AnimationCurveExtensions::Differentiate(line, 0.5f), 2.0f, 0.1f);
    // At 0 the step is [0, Delta]: (2 Delta - 0) / Delta. A central step clamped by the curve would give 1.
    EXPECT_NEAR(AnimationCurveExtensions::Differentiate(line, 0.0f), 2.0f, 1e-3f);
    // Explicit bounds narrower than the keys: at 0.5 with the span [0.5, 0.5] both points coincide.
    EXPECT_EQ(AnimationCurveExtensions::Differentiate(line, 0.5f, 0.5f, 0.5f), 0.0f);
    EXPECT_EQ(AnimationCurveExtensions::Differentiate(AnimationCurve{{1, 4}}, 1.0f), 0.0f);
    EXPECT_THROW(AnimationCurveExtensions::Differentiate(AnimationCurve(), 0.0f), std::out_of_range);
}

TEST(AnimationCurveExtensions, IntegrateSumsTrapezoids) {
    const AnimationCurve three = AnimationCurve::Constant(0, 2, 3);
    for (int slices : {1, 2, 7, 100}) {
        EXPECT_NEAR(AnimationCurveExtensions::Integrate(three, 0, 2, slices), 6.0f, 1e-5f) << slices;
        EXPECT_NEAR(AnimationCurveExtensions::Integrate(three, 2, 0, slices), -6.0f, 1e-5f) << slices;
    }

    // Trapezoids over s^2 on 0..1, h = 1 / n: n = 1 gives (0 + 1) / 2; n = 2 gives 0.5 * (0.5 + 0.25);
    // n = 4 gives 0.25 * (0.5 + 1/16 + 4/16 + 9/16) = 0.34375.
    const AnimationCurve square = Square();
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::Integrate(square, 0, 1, 1), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::Integrate(square, 0, 1, 2), 0.375f);
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::Integrate(square, 0, 1, 4), 0.34375f);
    // The inner samples sit at xStart + i h: over 0.5..1 in two slices, 0.25 * ((0.25 + 1) / 2 + 0.75^2).
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::Integrate(square, 0.5f, 1, 2), 0.296875f);
    // Defaults: 0..1 in 100 slices. For a quadratic the trapezoid error is exactly h^2 f'' / 12 over a unit
    // span, so 1/3 + 0.0001 * 2 / 12 = 0.33335; a thousand slices would give 0.3333335.
    EXPECT_NEAR(AnimationCurveExtensions::Integrate(square), 1.0f / 3.0f + 1.0f / 60000.0f, 3e-6f);
    EXPECT_EQ(AnimationCurveExtensions::Integrate(square, 0, 1, 0), 0.0f);
}

TEST(AnimationCurveExtensions, KeyTimesAndDuration) {
    const AnimationCurve c{{0.5f, 1}, {2, 3}};
    EXPECT_EQ(AnimationCurveExtensions::GetDuration(c), 1.5f);
    EXPECT_EQ(AnimationCurveExtensions::GetMinTime(c), 0.5f);
    EXPECT_EQ(AnimationCurveExtensions::GetMaxTime(c), 2.0f);
    EXPECT_EQ(AnimationCurveExtensions::GetDuration(AnimationCurve{{4, 1}}), 0.0f);
    const AnimationCurve empty;
    EXPECT_THROW(AnimationCurveExtensions::GetDuration(empty), std::out_of_range);
    EXPECT_THROW(AnimationCurveExtensions::GetMinTime(empty), std::out_of_range);
    EXPECT_THROW(AnimationCurveExtensions::GetMaxTime(empty), std::out_of_range);
}

TEST(AnimationCurveExtensions, DerivativeSamplesTheSlopeOverZeroToOne) {
    const AnimationCurve square = Square();
    const AnimationCurve slopes = AnimationCurveExtensions::Derivative(square, 10, 0);
    ASSERT_EQ(slopes.length(), 10);
    for (int i = 0; i < 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        EXPECT_EQ(slopes.GetKey(i).time, t);
        EXPECT_NEAR(slopes.GetKey(i).value, 2 * t, 0.1f) << t;  // the slope of s^2
    }
    EXPECT_EQ(square.length(), 2);  // the source is untouched
    EXPECT_EQ(AnimationCurveExtensions::Derivative(square, 0, 0).length(), 0);
    EXPECT_EQ(AnimationCurveExtensions::Derivative(square, 0, 0.05f).length(), 0);
}

TEST(AnimationCurveExtensions, DerivativeSimplifiesTheSlopesAndSmoothsTheKeys) {
    const AnimationCurve curve = RiseThenFlat();
    // Samples: 0.04 at 0 .. 0.49, 0.02 at 0.5 (the central step straddles the bend), 0 at 0.51 .. 0.99.
    EXPECT_EQ(AnimationCurveExtensions::Derivative(curve, 100, 0).length(), 100);

    // Tolerance 0.05: the bend lies about 0.02 off the line from (0, 0.04) to (0.99, 0), so only the ends stay,
    // and smoothing each key with weight 0 gives both the slope of that line, -0.04 / 0.99.
    const AnimationCurve coarse = AnimationCurveExtensions::Derivative(curve, 100, 0.05f);
    ASSERT_EQ(coarse.length(), 2);
    EXPECT_EQ(coarse.GetKey(1).time, 0.99f);
    EXPECT_NEAR(coarse.GetKey(0).value, 0.04f, 2e-3f);
    EXPECT_NEAR(coarse.GetKey(1).value, 0.0f, 2e-3f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(coarse.GetKey(i).inTangent, -0.04f / 0.99f, 2e-3f);
        EXPECT_NEAR(coarse.GetKey(i).outTangent, -0.04f / 0.99f, 2e-3f);
    }

    // Tolerance 0.01: (0.49, 0.04) is 0.0198 off that line and stays; against (0.49, 0.04)-(0.99, 0) the point
    // (0.51, 0) is 0.038 off and stays; (0.5, 0.02) then lies on (0.49, 0.04)-(0.51, 0) and goes.
    const AnimationCurve fine = AnimationCurveExtensions::Derivative(curve, 100, 0.01f);
    ASSERT_EQ(fine.length(), 4);
    const float times[] = {0.0f, 0.49f, 0.51f, 0.99f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fine.GetKey(i).time, times[i]);

    // Defaults: 100 samples, tolerance 0.05.
    EXPECT_EQ(AnimationCurveExtensions::Derivative(curve).keys(), coarse.keys());
}

}  // namespace
