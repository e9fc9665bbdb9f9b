#include "base/Math/MiscMath.h"

#include <climits>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace {

using Torvin::Base::MiscMath;

TEST(MiscMath, LookRotation2DRollsTheUpAxisOntoTheDirection) {
    struct Case {
        glm::vec2 direction;
        float degreesAboutZ;
    };
    // Our frame is left-handed: looking along +z, turning up (+y) onto right (+x) is -90 degrees about z.
    const Case cases[] = {
        {{0, 1}, 0}, {{1, 0}, -90}, {{-1, 0}, 90}, {{0, -1}, 180}, {{3, 3}, -45}, {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        const glm::quat q = MiscMath::LookRotation2D(c.direction);
        const glm::quat expected = glm::angleAxis(glm::radians(c.degreesAboutZ), glm::vec3(0, 0, 1));
        // q and -q are the same rotation.
        EXPECT_NEAR(glm::abs(glm::dot(q, expected)), 1.0f, 1e-6f) << c.direction.x << ", " << c.direction.y;
    }
    const glm::vec3 up = MiscMath::LookRotation2D({1, 0}) * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.x, 1.0f, 1e-6f);
    EXPECT_NEAR(up.y, 0.0f, 1e-6f);
}

TEST(MiscMath, GetShortAngleTakesOneTurnOffAnglesAbove180) {
    const std::pair<float, float> cases[] = {{180, 180},   {181, -179}, {359, -1},   {0, 0},
                                             {-200, -200}, {540, 180},  {-270, -270}};
    for (const auto& [angle, expected] : cases) EXPECT_EQ(MiscMath::GetShortAngle(angle), expected) << angle;
}

// Expected values: the quotient f / step, rounded (halves to even), floored or ceiled, times the step.
TEST(MiscMath, FloatStepRoundingFloorsAndCeilings) {
    struct Case {
        float f, step, rounded, floored, ceiled;
    };
    const Case cases[] = {
        {12.5f, 5, 10, 10, 15},    // q 2.5: even neighbour 2
        {7.5f, 5, 10, 5, 10},      // q 1.5: even neighbour 2
        {-12.5f, 5, -10, -15, -10},  // q -2.5: -2
        {-17.5f, 5, -20, -20, -15},  // q -3.5: -4
        {13, 5, 15, 10, 15},       // q 2.6
        {7, -5, 5, 10, 5},         // q -1.4: a negative step turns floor and ceiling round
        {10, 5, 10, 10, 10},       // exact multiple
        {0.3f, 0.25f, 0.25f, 0.25f, 0.5f},  // q 1.2
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MiscMath::RoundTo(c.f, c.step), c.rounded) << c.f << " by " << c.step;
        EXPECT_FLOAT_EQ(MiscMath::FloorTo(c.f, c.step), c.floored) << c.f << " by " << c.step;
        EXPECT_FLOAT_EQ(MiscMath::CeilTo(c.f, c.step), c.ceiled) << c.f << " by " << c.step;
    }
}

TEST(MiscMath, IntegerStepRoundingFloorsAndCeilings) {
    struct Case {
        float f;
        int step, rounded, floored, ceiled;
    };
    const Case cases[] = {
        {5, 2, 4, 4, 6},        // q 2.5: 2
        {7, 2, 8, 6, 8},        // q 3.5: 4
        {-5, 2, -4, -6, -4},    // q -2.5: -2
        {6.9f, 3, 6, 6, 9},     // q 2.3
        {11, 4, 12, 8, 12},     // q 2.75
        {7, -5, 5, 10, 5},      // q -1.4
        {-7, 5, -5, -10, -5},   // q -1.4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiscMath::RoundToInt(c.f, c.step), c.rounded) << c.f << " by " << c.step;
        EXPECT_EQ(MiscMath::FloorToInt(c.f, c.step), c.floored) << c.f << " by " << c.step;
        EXPECT_EQ(MiscMath::CeilToInt(c.f, c.step), c.ceiled) << c.f << " by " << c.step;
    }
}

TEST(MiscMath, IntegerFormsStayDefinedOutsideTheirContract) {
    // Step 0 divides to infinity or NaN; the product with the step is 0 either way.
    EXPECT_EQ(MiscMath::RoundToInt(3, 0), 0);
    EXPECT_EQ(MiscMath::FloorToInt(0, 0), 0);
    // Quotients beyond 32 bits saturate before the multiplication, which then wraps: INT_MAX * 2 wraps to -2.
    EXPECT_EQ(MiscMath::CeilToInt(1e12f, 1), INT_MAX);
    EXPECT_EQ(MiscMath::FloorToInt(-1e12f, 1), INT_MIN);
    EXPECT_EQ(MiscMath::RoundToInt(1e12f, 2), -2);
}

}  // namespace
