#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/OrientedBox.h"

using engine::BoxIntersection;
using engine::OrientedBox;
using engine::SweepContact;

namespace {

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
constexpr float kInf = std::numeric_limits<float>::infinity();

struct SweepCase {
    const char* name;
    OrientedBox moving;
    glm::vec3 direction;
    float maxDistance;
    OrientedBox resting;
    bool hit;
    float distance;
    glm::vec3 normal;
};

}  // namespace

TEST(BoxIntersection, SweepsAgainstRestingBoxes) {
    const glm::quat id(1, 0, 0, 0);
    const glm::vec3 unit(0.5f);
    const SweepCase cases[] = {
        {"gap ahead", {{0, 0, 0}, unit, id}, {1, 0, 0}, 10, {{3, 0, 0}, unit, id}, true, 2, {-1, 0, 0}},
        {"gap exactly the reach", {{0, 0, 0}, unit, id}, {1, 0, 0}, 2, {{3, 0, 0}, unit, id}, true, 2, {-1, 0, 0}},
        {"gap just beyond the reach", {{0, 0, 0}, unit, id}, {1, 0, 0}, 1.99f, {{3, 0, 0}, unit, id}, false, 0, {}},
        {"faces touching at the start", {{0, 0, 0}, unit, id}, {1, 0, 0}, 1, {{1, 0, 0}, unit, id}, true, 0, {-1, 0, 0}},
        {"touching, moving away", {{0, 0, 0}, unit, id}, {-1, 0, 0}, 1, {{1, 0, 0}, unit, id}, true, 0, {1, 0, 0}},
        {"touching, moving along the face", {{0, 0, 0}, unit, id}, {0, 1, 0}, 1, {{1, 0, 0}, unit, id}, true, 0, {0, -1, 0}},
        {"beside, moving along", {{0, 0, 0}, unit, id}, {0, 1, 0}, 5, {{1.25f, 2, 0}, unit, id}, false, 0, {}},
        {"grazing edge to edge", {{0, 0, 0}, unit, id}, {1, 0, 0}, 5, {{2, 1, 0}, unit, id}, true, 1, {-1, 0, 0}},
        {"moving away", {{0, 0, 0}, unit, id}, {-1, 0, 0}, kInf, {{3, 0, 0}, unit, id}, false, 0, {}},
        {"infinite reach", {{0, 0, 0}, unit, id}, {0, 0, 1}, kInf, {{0, 0, 100}, unit, id}, true, 99, {0, 0, -1}},
        // A corner of the turned box leads: it reaches out sqrt(2)/2 instead of 1/2.
        {"turned 45 degrees", {{0, 0, 0}, unit, AboutY(45)}, {1, 0, 0}, 5, {{3, 0, 0}, unit, id}, true,
         2.5f - std::sqrt(0.5f), {-1, 0, 0}},
        {"zero direction finds only overlaps", {{0, 0, 0}, unit, id}, {0, 0, 0}, 5, {{1.5f, 0, 0}, unit, id}, false, 0, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SweepContact contact;
        ASSERT_EQ(BoxIntersection::Sweep(c.moving, c.direction, c.maxDistance, c.resting, contact), c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(contact.distance, c.distance, 1e-5f);
        EXPECT_NEAR(glm::length(contact.normal - c.normal), 0.0f, 1e-5f);
    }
}

TEST(BoxIntersection, OverlapAtTheStartMeetsAtZeroAgainstTheMotion) {
    const OrientedBox a({0, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0));
    const OrientedBox b({0.5f, 0.2f, 0}, glm::vec3(0.5f), AboutY(30));
    SweepContact contact;
    ASSERT_TRUE(BoxIntersection::Sweep(a, {0, 1, 0}, 0.3f, b, contact));
    EXPECT_EQ(contact.distance, 0.0f);
    EXPECT_EQ(contact.normal, glm::vec3(0, -1, 0));
}

TEST(BoxIntersection, EdgeCrossAxesSeparateWhatFaceAxesCannot) {
    // Two long bars crossed at right angles, turned so that their edges face each other: every face axis
    // shows overlap, only an edge-edge axis shows the gap between them.
    const OrientedBox a({0, 0, 0}, {2, 0.5f, 0.5f}, glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
    const OrientedBox b({0, 1.45f, 0}, {0.5f, 0.5f, 2}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    EXPECT_FALSE(BoxIntersection::Overlap(a, b));
    OrientedBox closer = b;
    closer.center.y = 1.4f;
    EXPECT_TRUE(BoxIntersection::Overlap(a, closer));

    // Swept together, they meet exactly where the edges touch: 1.45 - sqrt(2) of travel.
    SweepContact contact;
    ASSERT_TRUE(BoxIntersection::Sweep(a, {0, 1, 0}, 1, b, contact));
    EXPECT_NEAR(contact.distance, 1.45f - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(contact.normal.y, -1.0f, 1e-5f);
}

TEST(BoxIntersection, RaysEnterTheNearestFace) {
    const OrientedBox box({0, 0, 5}, glm::vec3(1), AboutZ(45));
    SweepContact contact;
    ASSERT_TRUE(BoxIntersection::Ray({0, 0, 0}, {0, 0, 1}, 10, box, contact));
    EXPECT_NEAR(contact.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(contact.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(contact.point.z, 4.0f, 1e-5f);

    EXPECT_FALSE(BoxIntersection::Ray({0, 0, 0}, {0, 0, 1}, 3.9f, box, contact));
    EXPECT_FALSE(BoxIntersection::Ray({0, 0, 0}, {0, 0, -1}, 10, box, contact));
    // Passing the turned square's corner: it reaches sqrt(2) from the centre along x and y.
    EXPECT_TRUE(BoxIntersection::Ray({1.4f, 0, 0}, {0, 0, 1}, 10, box, contact));
    EXPECT_FALSE(BoxIntersection::Ray({1.0f, 1.0f, 0}, {0, 0, 1}, 10, box, contact));

    ASSERT_TRUE(BoxIntersection::Ray({0, 0, 5}, {0, 0, 1}, 10, box, contact));
    EXPECT_EQ(contact.distance, 0.0f);
}

// The six-axis path for boxes turned by quarter turns, and the count-only test, against the general sweep.
TEST(BoxIntersection, TheProbeAnswersAsTheGeneralSweepForQuarterTurnedAndTurnedBoxes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-2.0f, 2.0f), size(0.1f, 1.5f), dist(0.0f, 1.5f);
    std::uniform_int_distribution<int> turns(0, 3), axis(0, 5);
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    int hits = 0, aligned = 0;
    for (int i = 0; i < 20000; ++i) {
        // Every fourth pair is turned by an odd angle: the probe must fall back to the general path.
        const float odd = i % 4 == 0 ? 17.0f : 0.0f;
        const OrientedBox moving({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)},
                                 AboutY(90.0f * turns(rng)) * AboutZ(180.0f * (turns(rng) % 2)));
        const OrientedBox resting({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)},
                                  AboutY(90.0f * turns(rng) + odd));
        const glm::vec3 d = directions[axis(rng)];
        const float maxDistance = dist(rng);
        SweepContact contact;
        const bool reference = BoxIntersection::Sweep(moving, d, maxDistance, resting, contact);
        ASSERT_EQ(engine::SweepProbe(moving, d, maxDistance).Hits(resting), reference) << "case " << i;
        hits += reference;
        aligned += BoxIntersection::Aligned(moving, resting);
    }
    EXPECT_GT(hits, 2000);
    EXPECT_GT(aligned, 10000);
    EXPECT_LT(aligned, 20000);
}
