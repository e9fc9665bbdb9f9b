#include "engine/math/Polyline.h"

#include <gtest/gtest.h>

namespace {

using engine::Polyline;
using Points = std::vector<glm::vec2>;

TEST(Polyline, StraightRunsCollapseToTheirEnds) {
    EXPECT_EQ(Polyline::Simplify({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0.01f), (Points{{0, 0}, {3, 3}}));
}

TEST(Polyline, KeepsTheFarthestPointOfEachSpanWhileItIsBeyondTolerance) {
    const Points zigzag{{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    // Against (0,0)-(4,0) the points lie 1, 0, 1 away: (1,1) is kept first. Against (1,1)-(4,0), (2,0) and (3,1)
    // both lie 2/sqrt(10) = 0.632 away, so tolerance 0.7 drops them and 0.5 keeps them (and then (3,1) lies 1
    // from (2,0)-(4,0)).
    EXPECT_EQ(Polyline::Simplify(zigzag, 0.7f), (Points{{0, 0}, {1, 1}, {4, 0}}));
    EXPECT_EQ(Polyline::Simplify(zigzag, 0.5f), zigzag);
    // Exactly at the tolerance counts as within it.
    EXPECT_EQ(Polyline::Simplify({{0, 0}, {1, 0.5f}, {2, 0}}, 0.5f), (Points{{0, 0}, {2, 0}}));
}

TEST(Polyline, APointThatDoublesBackBeyondAnEndIsNotOnTheSegment) {
    // (4,0) lies on the line through (0,0) and (2,0) but 2 beyond the segment's end: the line turns back there.
    EXPECT_EQ(Polyline::Simplify({{0, 0}, {4, 0}, {2, 0}}, 1.0f), (Points{{0, 0}, {4, 0}, {2, 0}}));
}

TEST(Polyline, FewerThanThreePointsComeBackUnchanged) {
    EXPECT_EQ(Polyline::Simplify({}, 1.0f), Points{});
    EXPECT_EQ(Polyline::Simplify({{1, 2}}, 1.0f), (Points{{1, 2}}));
    EXPECT_EQ(Polyline::Simplify({{1, 2}, {1, 2}}, 1.0f), (Points{{1, 2}, {1, 2}}));
}

}  // namespace
