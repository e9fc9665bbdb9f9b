/*
 * A gradient is reversed and the result is checked key by key, then by evaluating it between keys.
 * Reversal builds a new gradient from mirrored colour and alpha keys and leaves the source as it
 * was, but the blending mode is not carried over.
 */
#include "base/Extensions/GradientExtensions.h"

#include <gtest/gtest.h>

namespace {

using engine::Gradient;
using engine::GradientMode;
using Torvin::Base::GradientExtensions;

const glm::vec4 kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

TEST(GradientExtensions, ReverseMirrorsTheKeyTimesAndOrder) {
    Gradient source;
    // The middle key sits off centre, so its mirrored time 0.7 differs from the original 0.3 and a
    // missing mirror would show.
    source.SetKeys({{kRed, 0.0f}, {kGreen, 0.3f}, {kBlue, 1.0f}}, {{0.5f, 0.25f}});
    const Gradient reversed = GradientExtensions::Reverse(source);

    ASSERT_EQ(reversed.colorKeys().size(), 3u);
    EXPECT_EQ(reversed.colorKeys()[0].color, kBlue);
    EXPECT_EQ(reversed.colorKeys()[0].time, 0.0f);
    EXPECT_EQ(reversed.colorKeys()[1].color, kGreen);
    // 0.3 has no exact binary form, hence the tolerant comparison; 0, 0.75 and 1 are exact.
    EXPECT_FLOAT_EQ(reversed.colorKeys()[1].time, 0.7f);
    EXPECT_EQ(reversed.colorKeys()[2].color, kRed);
    EXPECT_EQ(reversed.colorKeys()[2].time, 1.0f);
    ASSERT_EQ(reversed.alphaKeys().size(), 1u);
    EXPECT_EQ(reversed.alphaKeys()[0].time, 0.75f);
    EXPECT_EQ(reversed.alphaKeys()[0].alpha, 0.5f);

    // Evaluated: the source at 0.1 lies a third of the way from red to green; the reverse holds that at 0.9.
    const glm::vec4 there = reversed.Evaluate(0.9f);
    // 0.9 lies between green at 0.7 and red at 1.0, (0.9 - 0.7) / 0.3 = 2/3 of the way to red.
    EXPECT_NEAR(there.r, 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(there.g, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(there.b, 0.0f, 1e-5f);

    // The source is untouched.
    EXPECT_EQ(source.colorKeys()[0].color, kRed);
    EXPECT_EQ(source.alphaKeys()[0].time, 0.25f);
}

TEST(GradientExtensions, ReverseTakesTheDefaultModeNotTheSources) {
    Gradient fixed;
    fixed.SetMode(GradientMode::Fixed);
    // A caller that needs Fixed has to set it again on the reversed gradient.
    EXPECT_EQ(GradientExtensions::Reverse(fixed).mode(), GradientMode::Blend);
}

}  // namespace
