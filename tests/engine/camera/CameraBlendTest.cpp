#include <gtest/gtest.h>

#include "engine/camera/CameraBlend.h"

namespace {

using engine::BlendEase;
using engine::CameraBlend;

struct EaseCase {
    BlendEase ease;
    double t;
    double weight;
};

TEST(CameraBlend, EasesFollowTheirFormulas) {
    const EaseCase cases[] = {
        {BlendEase::Linear, 0.3, 0.3},
        {BlendEase::EaseIn, 0.5, 0.125},
        {BlendEase::EaseOut, 0.5, 0.875},
        {BlendEase::EaseInOut, 0.25, 0.0625},
        {BlendEase::EaseInOut, 0.5, 0.5},
        {BlendEase::EaseInOut, 0.75, 0.9375},
        {BlendEase::EaseInOut, 0.9, 0.996},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CameraBlend::Ease(c.ease, c.t), c.weight, 1e-12) << static_cast<int>(c.ease) << " at " << c.t;
    }
    for (BlendEase ease : {BlendEase::Linear, BlendEase::EaseIn, BlendEase::EaseOut, BlendEase::EaseInOut}) {
        EXPECT_EQ(CameraBlend::Ease(ease, 0.0), 0.0);
        EXPECT_EQ(CameraBlend::Ease(ease, 1.0), 1.0);
        // Out of range times clamp rather than overshoot.
        EXPECT_EQ(CameraBlend::Ease(ease, -0.5), 0.0);
        EXPECT_EQ(CameraBlend::Ease(ease, 1.5), 1.0);
    }
    // The two halves of ease-in-out meet without a step.
    EXPECT_NEAR(CameraBlend::Ease(BlendEase::EaseInOut, 0.5 - 1e-9), CameraBlend::Ease(BlendEase::EaseInOut, 0.5 + 1e-9),
                1e-8);
}

TEST(CameraBlend, WeightIsExactlyOneOnceTheDurationIsReachedByAccumulatedFrames) {
    const CameraBlend blend{BlendEase::EaseInOut, 1.0};
    // Sixty frames of 1/60 s sum to a hair below 1; the blend must still be over.
    double elapsed = 0.0;
    for (int i = 0; i < 60; ++i) elapsed += 1.0 / 60.0;
    EXPECT_EQ(blend.Weight(elapsed), 1.0);
    EXPECT_LT(blend.Weight(59.0 / 60.0), 1.0);
    EXPECT_EQ(blend.Weight(0.0), 0.0);
    EXPECT_EQ((CameraBlend{BlendEase::Linear, 0.0}).Weight(0.0), 1.0);  // a cut
}

}  // namespace
