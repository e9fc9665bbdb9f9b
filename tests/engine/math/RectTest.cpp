/*
 * Checks a rectangle given by a corner and a size: its derived corners and centre, which edges
 * count as inside, and when two rectangles overlap.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

TEST(Rect, CornersAndCentreFollowFromTheMinimumCornerAndSize) {
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.min(), glm::vec2(1, 2));
    EXPECT_EQ(r.max(), glm::vec2(5, 8));
    EXPECT_EQ(r.center(), glm::vec2(3, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
}

TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
    const Rect r(0, 0, 2, 1);
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    // Minimum edges belong to the rectangle and maximum edges do not, so of two rectangles sharing
    // an edge just one contains a point on it.
    const Case cases[] = {
        {{1, 0.5f}, true},  {{0, 0}, true},      {{2, 0.5f}, false}, {{1, 1}, false},
        {{-0.01f, 0.5f}, false}, {{1, -0.01f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // A negative size spans back from (x, y): this one covers [-2, 0) x [-1, 0).
    EXPECT_TRUE(Rect(0, 0, -2, -1).Contains({-1, -0.5f}));
    // This point would be inside if the sign of the size were dropped.
    EXPECT_FALSE(Rect(0, 0, -2, -1).Contains({1, 0.5f}));
}

TEST(Rect, OverlapsNeedsSharedInteriorNotJustAnEdge) {
    const Rect a(0, 0, 2, 2);
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_TRUE(a.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));  // inside
    EXPECT_FALSE(a.Overlaps(Rect(2, 0, 1, 2)));             // touching on the right edge
    EXPECT_FALSE(a.Overlaps(Rect(0, 3, 2, 2)));             // above
    // Swapping the two must not change the answer.
    EXPECT_TRUE(Rect(1, 1, 2, 2).Overlaps(a));
}

}  // namespace
