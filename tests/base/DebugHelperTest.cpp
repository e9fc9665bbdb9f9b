/*
 * Checks the debug drawing of boxes and box casts by reading back the lines that reach the
 * engine's debug list. A box derives its corners from a centre, half extents and a rotation;
 * drawing it gives twelve edges, and a box cast gives eight joining lines followed by two boxes.
 * The tests pick out edges by index, so the drawing order matters. The line list is shared state
 * and is cleared before a second drawing in the same test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "base/Debug/DebugHelper.h"
#include "engine/core/Runtime.h"
#include "engine/debug/Debug.h"

using namespace Torvin::Base;
using DebugBox = DebugHelper::DebugBox;

namespace {

// Compares by distance, since rotated corners carry rounding errors. On failure it prints the
// first argument, the actual value.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) { EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-5f) << a.x << "," << a.y << "," << a.z; }
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

TEST(DebugBox, CornersFromHalfExtentsAndRotation) {
    const glm::vec3 o(5, 6, 7);
    const DebugBox box(o, {1, 2, 3});
    // Front is the side with the smaller z and top the one with the larger y, so half extents 1,
    // 2, 3 put this corner at (-1, 2, -3) from the centre.
    EXPECT_EQ(box.frontTopLeft(), o + glm::vec3(-1, 2, -3));
    EXPECT_EQ(box.frontBottomRight(), o + glm::vec3(1, -2, -3));
    EXPECT_EQ(box.backBottomRight(), o + glm::vec3(1, -2, 3));
    EXPECT_EQ(box.backTopLeft(), o + glm::vec3(-1, 2, 3));
    // The local corners leave out the centre.
    EXPECT_EQ(box.localBackBottomLeft(), glm::vec3(-1, -2, 3));

    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation and must change nothing.
    const DebugBox same(o, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(same.frontTopLeft(), box.frontTopLeft());
    EXPECT_EQ(same.backBottomRight(), box.backBottomRight());

    // A quarter turn about y puts the front face towards -x.
    DebugBox turned(glm::vec3(0), glm::vec3(1), AboutY(90));
    // The turn takes (x, y, z) to (z, y, -x), so the front top left corner (-1, 1, -1) lands on
    // (-1, 1, 1).
    ExpectNear(turned.localFrontTopLeft(), {-1, 1, 1});
    ExpectNear(turned.localBackBottomRight(), {1, -1, -1});
    turned.Rotate(AboutY(90));  // turns compose: now the front faces +z
    ExpectNear(turned.localFrontTopLeft(), {1, 1, 1});
}

TEST(DebugHelper, DrawBoxDrawsTwelveEdgesInTheGivenStyle) {
    DebugHelper::DrawBox(Box({0, 0, 0}, {1, 2, 3}), {1, 0, 0, 1}, 2.0f, true);
    // Refers to the live list, so it also shows later clears and drawings.
    const auto& lines = engine::Debug::Lines();
    ASSERT_EQ(lines.size(), 12u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(l.duration, 2.0f);
        EXPECT_TRUE(l.depthTest);
    }
    EXPECT_EQ(lines[0].start, glm::vec3(-1, 2, -3));  // front top left ...
    EXPECT_EQ(lines[0].end, glm::vec3(1, 2, -3));     // ... to front top right
    EXPECT_EQ(lines[11].start, glm::vec3(-1, -2, -3));
    EXPECT_EQ(lines[11].end, glm::vec3(-1, -2, 3));

    engine::Debug::ClearLines();
    // Leaves out the last two arguments to check their defaults: duration 0 and no depth test.
    DebugHelper::DrawBox({0, 0, 0}, glm::vec3(1), glm::quat(1, 0, 0, 0), {0, 1, 0, 1});
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].duration, 0.0f);
    EXPECT_FALSE(lines[0].depthTest);
    // Duration 0: the lines leave after their frame.
    engine::Runtime::Get().Frame(1.0 / 60);
    engine::Runtime::Get().Frame(1.0 / 60);
    EXPECT_TRUE(lines.empty());
}

TEST(DebugHelper, BoxCastDrawsJoinsThenStartAndEndBoxes) {
    const auto& lines = engine::Debug::Lines();
    DebugHelper::DrawBoxCastBox({1, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), {0, 0, 5}, 2, {0, 0, 1, 1});
    // 8 joins, then 12 edges for the start box and 12 for the end box.
    ASSERT_EQ(lines.size(), 32u);
    // The direction only gives the way: the end box sits 2 along z.
    EXPECT_EQ(lines[0].start, glm::vec3(0.5f, -0.5f, 0.5f));  // back bottom left
    EXPECT_EQ(lines[0].end, glm::vec3(0.5f, -0.5f, 2.5f));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(lines[i].color, glm::vec4(0, 0, 1, 1));
        EXPECT_EQ(lines[i].duration, 0.0f);
        EXPECT_EQ(lines[i].depthTest, i < 8) << i;
    }
    EXPECT_EQ(lines[19].start.z, -0.5f);  // the start box's last edge
    // The end box is centred at z = 2 with half extent 0.5, so it reaches from 1.5 to 2.5.
    EXPECT_EQ(lines[20].start.z, 1.5f);   // the end box's first
    EXPECT_EQ(lines[31].end.z, 2.5f);

    engine::Debug::ClearLines();
    // A zero direction has no way to go, whatever the distance: the end box falls on the start box
    // and the joins shrink to points.
    DebugHelper::DrawBoxCastBox({1, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), {0, 0, 0}, 2, {0, 0, 1, 1});
    ASSERT_EQ(lines.size(), 32u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[i].start, lines[i].end);
    for (int i = 8; i < 20; ++i) {
        // Edge i of the start box and edge i + 12 of the end box are the same edge.
        EXPECT_EQ(lines[i].start, lines[i + 12].start);
        EXPECT_EQ(lines[i].end, lines[i + 12].end);
    }
}
