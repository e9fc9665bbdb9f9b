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
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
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

namespace {

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// The answer of the general 15-axis sweep, the reference every faster path must give.
bool Reference(const OrientedBox& moving, const glm::vec3& d, float maxDistance, const OrientedBox& resting) {
    SweepContact unused;
    return BoxIntersection::Sweep(moving, d, maxDistance, resting, unused);
}

}  // namespace

TEST(BoxIntersection, BoxesKnowWhetherTheirAxesAreTheWorlds) {
    struct Case {
        const char* name;
        glm::quat rotation;
        bool quarterTurned, worldAxes;
    };
    const Case cases[] = {
        {"unturned", glm::quat(1, 0, 0, 0), true, true},
        {"a quarter turn about y", AboutY(90), true, true},
        {"three quarter turns about y", AboutY(270), true, true},
        {"upside down", AboutZ(180), true, true},
        {"a quarter turn about x, then y", AboutY(90) * AboutX(90), true, true},
        {"a hair off a quarter turn", AboutY(90.005f), true, false},  // within QuarterTurned, off by 1e-4
        {"half a degree off", AboutY(0.5f), false, false},
        {"turned 45 degrees", AboutY(45), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::BoxFacts facts = engine::BoxFacts::Of(OrientedBox({1, 2, 3}, {1, 0.25f, 0.5f}, c.rotation));
        EXPECT_EQ(facts.quarterTurned, c.quarterTurned);
        EXPECT_EQ(facts.worldAxes, c.worldAxes);
    }
    // Axes that are not a turn at all: two of them along the same world axis.
    OrientedBox flat;
    flat.axes[1] = {1, 0, 0};
    EXPECT_FALSE(engine::BoxFacts::Of(flat).worldAxes);
    // The world bounds of a quarter-turned box swap its extents.
    const engine::BoxFacts turned = engine::BoxFacts::Of(OrientedBox({0, 0, 0}, {1, 0.25f, 0.5f}, AboutY(90)));
    EXPECT_NEAR(turned.extents.x, 0.5f, 1e-6f);
    EXPECT_NEAR(turned.extents.z, 1.0f, 1e-6f);
}

// The world-bounds path of the probe against the general sweep, on the cases where a wrong shortcut would
// show: touching, just apart, at the reach, axes swapped by turns and flipped by half turns.
TEST(BoxIntersection, TheWorldBoundsPathAnswersAsTheGeneralSweep) {
    const glm::quat id(1, 0, 0, 0);
    // A brick of 2 x 0.5 x 1: long along x unturned, along z after a quarter turn about y.
    const glm::vec3 brick(1, 0.25f, 0.5f);
    struct Case {
        SweepCase pair;
        bool decided;  // the world bounds alone decide it
    };
    const Case cases[] = {
        {{"faces touching at the start", {{0, 0, 0}, brick, id}, {0, 1, 0}, 0.3f, {{2, 0, 0}, brick, id}, true}, false},
        {{"just apart, moving away", {{0, 0, 0}, brick, id}, {-1, 0, 0}, 0.3f, {{2.001f, 0, 0}, brick, id}, false}, true},
        {{"just apart, moving along the face", {{0, 0, 0}, brick, id}, {0, 0, 1}, 5, {{2.001f, 0, 0}, brick, id}, false}, true},
        {{"reaching well past", {{0, 0, 0}, brick, id}, {1, 0, 0}, 0.3f, {{2.1f, 0, 0}, brick, id}, true}, true},
        {{"stopping short", {{0, 0, 0}, brick, id}, {1, 0, 0}, 0.3f, {{2.31f, 0, 0}, brick, id}, false}, true},
        {{"exactly the reach", {{0, 0, 0}, brick, id}, {1, 0, 0}, 0.5f, {{2.5f, 0, 0}, brick, id}, true}, false},
        // Turned about y, the moving brick is long along z: a box 1.2 away on x is beyond its short side.
        {{"a quarter turn swaps the axes", {{0, 0, 0}, brick, AboutY(90)}, {0, 1, 0}, 0.3f, {{1.2f, 0, 0}, brick, AboutY(90)}, false}, true},
        {{"swapped, long side reaches", {{0, 0, 0}, brick, AboutY(90)}, {0, 0, 1}, 0.3f, {{0, 0, 2.2f}, brick, AboutY(90)}, true}, true},
        {{"swapped against unturned", {{0, 0, 0}, brick, AboutY(90)}, {1, 0, 0}, 0.3f, {{1.6f, 0, 0}, brick, id}, true}, true},
        {{"swapped against unturned, short", {{0, 0, 0}, brick, AboutY(90)}, {1, 0, 0}, 0.3f, {{1.85f, 0, 0}, brick, id}, false}, true},
        {{"flipped upside down", {{0, 0, 0}, brick, AboutZ(180)}, {0, 1, 0}, 0.3f, {{0.5f, 0.75f, 0}, brick, AboutY(270)}, true}, true},
        {{"flipped, out of reach above", {{0, 0, 0}, brick, AboutZ(180)}, {0, 1, 0}, 0.3f, {{0.5f, 0.85f, 0}, brick, AboutY(180)}, false}, true},
        {{"stood on end", {{0, 0, 0}, brick, AboutZ(90)}, {0, 1, 0}, 0.3f, {{0, 1.5f, 0}, brick, id}, true}, true},
        {{"diagonal motion passing a corner", {{0, 0, 0}, glm::vec3(0.5f), id}, glm::normalize(glm::vec3(1, 1, 0)), 3, {{2, -0.2f, 0}, glm::vec3(0.5f), id}, false}, true},
        {{"diagonal motion meeting a face", {{0, 0, 0}, glm::vec3(0.5f), id}, glm::normalize(glm::vec3(1, 0.2f, 0)), 3, {{2, 0, 0}, glm::vec3(0.5f), id}, true}, true},
        {{"zero direction, overlapping", {{0, 0, 0}, brick, id}, {0, 0, 0}, 0.3f, {{1.5f, 0, 0}, brick, id}, true}, true},
        {{"zero direction, apart", {{0, 0, 0}, brick, id}, {0, 0, 0}, 0.3f, {{2.2f, 0, 0}, brick, id}, false}, true},
        {{"infinite reach", {{0, 0, 0}, brick, id}, {1, 0, 0}, kInf, {{50, 0, 0}, brick, id}, true}, false},
        {{"negative reach", {{0, 0, 0}, brick, id}, {1, 0, 0}, -1, {{0, 0, 0}, brick, id}, false}, false},
    };
    for (const Case& k : cases) {
        const SweepCase& c = k.pair;
        SCOPED_TRACE(c.name);
        const engine::SweepProbe probe(c.moving, c.direction, c.maxDistance);
        const engine::BoxFacts facts = engine::BoxFacts::Of(c.resting);
        ASSERT_TRUE(probe.movingFacts().worldAxes && facts.worldAxes);
        const bool reference = Reference(c.moving, c.direction, c.maxDistance, c.resting);
        EXPECT_EQ(reference, c.hit);
        EXPECT_EQ(probe.Hits(c.resting, facts), reference);
        const int verdict = probe.BoundsVerdict(c.resting.center, facts.extents);
        if (k.decided) {
            EXPECT_EQ(verdict, reference ? 1 : -1);
        } else if (c.maxDistance >= 0.0f) {
            EXPECT_EQ(verdict, 0) << "a touch is left to the six-axis test";
        }
    }
}

// Many pairs on a coarse lattice, so that touching faces, edges and exact reaches are common: the probe
// with the world-bounds path answers as the six-axis path and as the general sweep, and decides most pairs
// by the bounds alone.
TEST(BoxIntersection, TheWorldBoundsPathAgreesOnALatticeOfTouchingBoxes) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> step(-12, 12), half(1, 6), turns(0, 3), axis(0, 5), reach(0, 8);
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    auto lattice = [&] { return glm::vec3(step(rng), step(rng), step(rng)) * 0.125f; };
    auto size = [&] { return glm::vec3(half(rng), half(rng), half(rng)) * 0.125f; };
    auto turn = [&] { return AboutY(90.0f * turns(rng)) * AboutX(90.0f * turns(rng)); };
    int decided = 0, hits = 0;
    constexpr int kPairs = 20000;
    for (int i = 0; i < kPairs; ++i) {
        const OrientedBox moving(lattice(), size(), turn());
        const OrientedBox resting(lattice(), size(), turn());
        const glm::vec3 d = directions[axis(rng)];
        const float maxDistance = 0.125f * reach(rng);
        const engine::SweepProbe probe(moving, d, maxDistance);
        const engine::BoxFacts facts = engine::BoxFacts::Of(resting);
        const bool sixAxes = probe.Hits(resting, facts.quarterTurned);
        ASSERT_EQ(probe.Hits(resting, facts), sixAxes) << "pair " << i;
        const int verdict = probe.BoundsVerdict(resting.center, facts.extents);
        if (verdict != 0) {
            ASSERT_EQ(verdict > 0, Reference(moving, d, maxDistance, resting)) << "pair " << i;
        }
        decided += verdict != 0;
        hits += sixAxes;
    }
    EXPECT_GT(hits, kPairs / 20);
    EXPECT_GT(decided, kPairs * 3 / 4);
    EXPECT_LT(decided, kPairs) << "some pairs touch, and go to the six-axis test";
}
