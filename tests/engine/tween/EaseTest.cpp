#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::ApplyEase;
using engine::Ease;

TEST(Ease, FollowsTheStandardCurves) {
    struct Case {
        Ease ease;
        double x;
        double expected;
    } cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::InCubic, 0.25, 0.015625},
        {Ease::InExpo, 0.5, 0.03125},  // 2^-5
        {Ease::InExpo, 0.9, 0.5},      // 2^-1
        {Ease::InExpo, 0.1, 1.0 / 512},
        {Ease::OutSine, 0.5, std::sqrt(0.5)},
        {Ease::OutSine, 1.0 / 3, 0.5},  // sin(pi/6)
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::OutQuad, 0.25, 0.4375},
        {Ease::InBack, 0.5, -0.0876975},  // 0.25 * (2.70158 * 0.5 - 1.70158)
        {Ease::InBack, 0.25, 0.0625 * (2.70158 * 0.25 - 1.70158)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ApplyEase(c.ease, c.x), c.expected, 1e-12) << static_cast<int>(c.ease) << " at " << c.x;
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InCubic, Ease::InExpo, Ease::OutSine, Ease::OutQuad, Ease::InBack}) {
        // The exponential curve would give 2^-10 at 0 by its formula; it is defined as exactly 0 there.
        EXPECT_EQ(ApplyEase(e, 0.0), 0.0) << static_cast<int>(e);
        EXPECT_NEAR(ApplyEase(e, 1.0), 1.0, 1e-15) << static_cast<int>(e);
    }
}

TEST(Ease, BackDipsBelowZeroBeforeRising) {
    // The overshoot 1.70158 puts the lowest point at x = 2s / 3(s + 1), about 10 percent below the start.
    const double s = 1.70158;
    const double xMin = 2 * s / (3 * (s + 1));
    EXPECT_NEAR(ApplyEase(Ease::InBack, xMin), -0.1, 1e-4);
}
