/*
 * Checks how a gradient turns separate colour and alpha keys into one RGBA value at a given time.
 * The tests set keys, choose blending or fixed steps, and compare evaluated colours channel by
 * channel, including times outside the keys, unsorted keys and empty key sets.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace {

using engine::Gradient;
using engine::GradientMode;

// Their alpha of 1 plays no part as a colour key: evaluated alpha comes from the alpha keys, as
// the zeros expected below show.
const glm::vec4 kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1);

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, float at) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-6f) << "channel " << c << " at " << at;
}

TEST(Gradient, DefaultIsOpaqueWhiteEverywhere) {
    const Gradient g;
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) ExpectColor(g.Evaluate(t), glm::vec4(1), t);
    EXPECT_EQ(g.mode(), GradientMode::Blend);
}

TEST(Gradient, BlendInterpolatesColourAndAlphaKeysSeparatelyAndClampsOutside) {
    Gradient g;
    // Colour: red at 0.2 to blue at 0.6. Alpha: 0 at 0.5 to 1 at 1.
    g.SetKeys({{kRed, 0.2f}, {kBlue, 0.6f}}, {{0.0f, 0.5f}, {1.0f, 1.0f}});
    struct Case {
        float time;
        glm::vec4 expected;
    };
    // At 0.3 the colour is (0.3 - 0.2) / (0.6 - 0.2) = 0.25 of the way, giving 0.75 red and 0.25
    // blue.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 0}},        // before both first keys: first values
        {0.3f, {0.75f, 0, 0.25f, 0}},  // colour a quarter of the way from 0.2 to 0.6; alpha still before its keys
        {0.75f, {0, 0, 1, 0.5f}},    // colour past its last key; alpha half way from 0.5 to 1
        {1.5f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.time), c.expected, c.time);
}

TEST(Gradient, FixedModeHoldsEachKeyFromThePreviousKeyUpToItsOwnTime) {
    Gradient g;
    g.SetKeys({{kRed, 0.25f}, {kGreen, 0.5f}, {kBlue, 1.0f}}, {{0.2f, 0.0f}, {0.8f, 0.5f}});
    g.SetMode(GradientMode::Fixed);
    struct Case {
        float time;
        glm::vec4 expected;
    };
    // A key's own time still belongs to it: 0.25 is red and 0.3 already green. Alpha follows its
    // own keys, so 0.25 lies past the key at 0 and takes 0.8 from the one at 0.5, which also holds
    // to the end.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 0.2f}}, {0.25f, {1, 0, 0, 0.8f}}, {0.3f, {0, 1, 0, 0.8f}},
        {0.5f, {0, 1, 0, 0.8f}}, {0.51f, {0, 0, 1, 0.8f}}, {1.0f, {0, 0, 1, 0.8f}},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.time), c.expected, c.time);
}

TEST(Gradient, KeysGivenOutOfOrderAreSortedAndEmptySetsEvaluateWhiteAndOpaque) {
    Gradient g;
    // Without alpha keys the result is opaque, so the midpoint below has alpha 1.
    g.SetKeys({{kBlue, 1.0f}, {kRed, 0.0f}}, {});
    ASSERT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.colorKeys()[0].color, kRed);
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 1}, 0.5f);

    g.SetColorKeys({});
    ExpectColor(g.Evaluate(0.5f), glm::vec4(1), 0.5f);
}

}  // namespace
