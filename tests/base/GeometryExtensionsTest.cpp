/*
 * Small stateless helpers for directions, vectors, colours and rectangles are checked against
 * results worked out by hand. Each test stands alone and passes plain values in and out.
 * Comparisons are exact wherever the inputs and results allow it.
 */
#include <gtest/gtest.h>

#include "base/Enums.h"
#include "base/Extensions/ColorExtensions.h"
#include "base/Extensions/DirectionHelper.h"
#include "base/Extensions/RectExtensions.h"
#include "base/Extensions/VectorExtensions.h"

namespace {

using namespace Torvin::Base;

TEST(DirectionHelper, OnlyUpDownAndLeftRightAreOpposite) {
    const Direction all[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    // Walks all 16 ordered pairs, so symmetry is covered and a direction paired with itself must
    // give false; 4 pairs are opposite.
    for (Direction a : all) {
        for (Direction b : all) {
            const bool upDown = (a == Direction::Up && b == Direction::Down) || (a == Direction::Down && b == Direction::Up);
            const bool leftRight =
                (a == Direction::Left && b == Direction::Right) || (a == Direction::Right && b == Direction::Left);
            EXPECT_EQ(DirectionHelper::IsOpposite(a, b), upDown || leftRight)
                << static_cast<int>(a) << " " << static_cast<int>(b);
        }
    }
    // Pins the numeric value, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(Direction::Right), 3);
}

TEST(VectorExtensions, ReplaceOneAxisAndMoveBetweenGroundPlaneAndSpace) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(VectorExtensions::WithX(v, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::WithY(v, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::WithZ(v, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(VectorExtensions::WithX(glm::vec2(1, 2), 9), glm::vec2(9, 2));
    EXPECT_EQ(VectorExtensions::WithY(glm::vec2(1, 2), 9), glm::vec2(1, 9));

    EXPECT_EQ(VectorExtensions::Vector2XZ(v), glm::vec2(1, 3));
    // The second argument becomes y: (1, 3) with 2 gives (1, 2, 3). Dropping y and passing it back
    // therefore restores the vector.
    EXPECT_EQ(VectorExtensions::Vector3XZ(glm::vec2(1, 3), 2), v);
    EXPECT_EQ(VectorExtensions::Vector3XZ(VectorExtensions::Vector2XZ(v), v.y), v);

    // A 3-4-5 triangle; the large z would dominate the result if it were counted.
    EXPECT_FLOAT_EQ(VectorExtensions::MagnitudeXY(glm::vec3(3, 4, 100)), 5.0f);
}

TEST(ColorExtensions, MixWithAlphaKeepsTheColourAndTakesTheAlpha) {
    const glm::vec4 color(0.1f, 0.2f, 0.3f, 0.4f);
    // Only the fourth component of the second colour is used; its 0.9, 0.8, 0.7 leave no trace.
    EXPECT_EQ(ColorExtensions::MixWithAlpha(color, glm::vec4(0.9f, 0.8f, 0.7f, 0.6f)), glm::vec4(0.1f, 0.2f, 0.3f, 0.6f));
    EXPECT_EQ(ColorExtensions::MixWithAlpha(color, 2.5f), glm::vec4(0.1f, 0.2f, 0.3f, 2.5f));  // not clamped
}

TEST(RectExtensions, ClampExpandAndTranslate) {
    const engine::Rect r(1, 2, 4, 3);  // spans x 1..5, y 2..5
    EXPECT_EQ(RectExtensions::Clamp(r, {3, 4}), glm::vec2(3, 4));
    EXPECT_EQ(RectExtensions::Clamp(r, {0, 9}), glm::vec2(1, 5));  // left of and above: (x, y + height)
    EXPECT_EQ(RectExtensions::Clamp(r, {7, -1}), glm::vec2(5, 2));
    EXPECT_EQ(RectExtensions::Clamp(r, {5, 5}), glm::vec2(5, 5));  // the far edges are inside

    // The amount applies to each side, so the size changes by twice as much: expanding by 1 moves
    // the corner to (0, 1) and grows 4 x 3 to 6 x 5, while -0.5 shrinks it to 3 x 2.
    EXPECT_EQ(RectExtensions::Expand(r, 1), engine::Rect(0, 1, 6, 5));
    EXPECT_EQ(RectExtensions::Expand(r, -0.5f), engine::Rect(1.5f, 2.5f, 3, 2));
    // Translation moves the corner and leaves the size alone.
    EXPECT_EQ(RectExtensions::Translate(r, {-1, 2}), engine::Rect(0, 4, 4, 3));
}

}  // namespace
