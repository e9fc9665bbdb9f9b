/*
 * Builds small scenes of box colliders and checks what box casts, rays and overlap queries report
 * about them: which colliders, in what order, at what distance and with what normal. Scenes are
 * made with one helper that attaches a collider to a new scene object, and queries then go through
 * the static Physics calls or directly to the one shared PhysicsWorld. That world and the global
 * trigger setting are shared state, so the exact counts and name lists hold only if no other
 * colliders are present when a test starts. Changes to colliders are mostly queried without
 * running a frame, since queries must see them at once. The randomised tests use the full cast, or
 * the transform itself, as the reference for the counting cast and the kept poses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Takes the full edge lengths, while the queries take half extents: the default size of 1 reaches
// 0.5 to each side of the position. The local Ref ends with the call, so the returned reference
// relies on the scene keeping the object alive, and it goes stale once the object is destroyed and
// a frame has freed it.
BoxCollider& MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1),
                     int layer = 0, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    // Layer and pose are set before the collider is added, but its size comes afterwards, so each
    // box made here also exercises a size change on a collider that has already been added.
    Ref<SceneObject> o = SceneObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPositionAndRotation(position, rotation);
    BoxCollider& c = o->AddComponent<BoxCollider>();
    c.SetSize(size);
    return c;
}

// Half extents of a unit cube, matching MakeBox's default size. Two such boxes with centres 3
// apart have a gap of 3 - 0.5 - 0.5 = 2.
const glm::vec3 kHalf(0.5f);
const glm::vec3 kRight(1, 0, 0);

// Joins the names in buffer order, so one string comparison checks both which colliders were hit
// and how they were sorted. Only the first count entries are read, because later ones may hold no
// collider; a count of 0 gives an empty string.
std::string Names(const RaycastHit* hits, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + hits[i].collider->sceneObject().name();
    return out;
}

}  // namespace

TEST(PhysicsQueries, CastReportsTheNearestHitWithDistancePointAndNormal) {
    BoxCollider& near = MakeBox("near", {3, 0, 0});
    MakeBox("far", {6, 0, 0});
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come back in world units: the
    // gap is 2, and a result scaled by the direction's length would read 1.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, kHalf, {2, 0, 0}, hit));
    EXPECT_TRUE(hit.collider == &near);
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
    // The near box's left face lies at 3 - 0.5 = 2.5, where the two boxes meet.
    EXPECT_FLOAT_EQ(hit.point.x, 2.5f);
    // A reach of 1.75 ends short of the gap of 2. The upward cast after it has no limit, but stays
    // beside both boxes: it spans x up to 0.5 and the nearest box begins at 2.5.
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, kHalf, kRight, hit, glm::quat(1, 0, 0, 0), 1.75f));
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, kHalf, {0, 1, 0}, hit));
}

TEST(PhysicsQueries, StartOverlapsAndTouchingFacesAreHitsAtDistanceZero) {
    MakeBox("inside", {0, 0, 0});
    MakeBox("touching", {1, 0, 0});  // its left face is the cast box's right face
    MakeBox("behind", {0, 0, -1.25f});
    std::array<RaycastHit, 8> hits;
    // Two hits tie at distance 0 and are expected in the order the colliders were made. The third
    // box lies behind the motion, its near face at z = -0.75 against the cast box's back at -0.5,
    // so the forward cast must leave it out.
    const int n = Physics::BoxCastNonAlloc({0, 0, 0}, kHalf, {0, 0, 1}, hits, glm::quat(1, 0, 0, 0), 0.3f);
    EXPECT_EQ(Names(hits.data(), n), "inside,touching");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].distance, 0.0f);
    // A start overlap has no face that was entered, so the normal is expected to be the reverse of
    // the cast direction.
    EXPECT_EQ(hits[0].normal, glm::vec3(0, 0, -1));

    // Turning round, the third box is met 0.25 out, face first: exactly at the end of the cast.
    const int m = Physics::BoxCastNonAlloc({0, 0, 0}, kHalf, {0, 0, -1}, hits, glm::quat(1, 0, 0, 0), 0.25f);
    EXPECT_EQ(Names(hits.data(), m), "inside,touching,behind");
    // Exact comparison works because 1.25, 0.5 and 0.25 are all exact in binary. The end of the
    // cast counts as reached, and the slightly shorter reach of 0.2499 below loses this hit.
    EXPECT_EQ(hits[2].distance, 0.25f);
    EXPECT_EQ(hits[2].normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, kHalf, {0, 0, -1}, hits, glm::quat(1, 0, 0, 0), 0.2499f), 2);
}

TEST(PhysicsQueries, RotatedBoxesAreTestedOnTheirOwnAxes) {
    // A cube turned 45 degrees about y reaches sqrt(2)/2 along x: a neighbour 1.25 away is hit by its corner,
    // which an axis-aligned test of the same box would miss.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    MakeBox("turned", {0, 0, 0}, glm::vec3(1), 0, turned);
    // The turned corner reaches 0.7071 and the query box 0.5, together 1.2071: centres 1.2 apart
    // overlap and 1.25 apart do not. Unturned, the cube would reach only to 1.0 in total.
    EXPECT_TRUE(Physics::CheckBox({1.2f, 0, 0}, kHalf));
    EXPECT_FALSE(Physics::CheckBox({1.25f, 0, 0}, kHalf));
    EXPECT_FALSE(Physics::CheckBox({1.0f, 0, 1.0f}, glm::vec3(0.25f)));

    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({3, 0, 0}, kHalf, {-1, 0, 0}, hit));
    // 3 - 0.5 - 0.7071 is about 1.793: a flat face of the moving box meets the resting box's
    // corner edge.
    EXPECT_NEAR(hit.distance, 3.0f - 0.5f - std::sqrt(0.5f), 1e-5f);
    // Corner to corner.
    ASSERT_TRUE(Physics::BoxCast({3, 0, 0}, kHalf, {-1, 0, 0}, hit, turned));
    // With both boxes turned, each gives up 0.7071, leaving about 1.586.
    EXPECT_NEAR(hit.distance, 3.0f - 2 * std::sqrt(0.5f), 1e-5f);
}

TEST(PhysicsQueries, LayerMasksSelectByTheObjectsLayer) {
    MakeBox("default", {0, 0, 0}, glm::vec3(1), 0);
    MakeBox("ignoreRaycast", {0, 0, 2}, glm::vec3(1), 2);
    BoxCollider& brick = MakeBox("brick", {0, 0, 4}, glm::vec3(1), 10);
    // Half extents again: 3 along z about z = 2 covers -1 to 5, so the three boxes are inside and
    // only the mask decides which are returned.
    const glm::vec3 region(0.5f, 0.5f, 3);
    const glm::vec3 center(0, 0, 2);

    // Bit n of a mask selects layer n. The default raycast mask is expected to leave out layer 2,
    // and a mask of 0 to select nothing. In 1 | 1 << 10 the shift binds first, giving layers 0 and
    // 10.
    struct Case {
        int mask;
        const char* found;
    } cases[] = {{Physics::AllLayers, "default,ignoreRaycast,brick"},
                 {Physics::DefaultRaycastLayers, "default,brick"},
                 {1 << 10, "brick"},
                 {1 | 1 << 10, "default,brick"},
                 {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        std::string names;
        for (const Ref<Collider>& r : Physics::OverlapBox(center, region, glm::quat(1, 0, 0, 0), c.mask)) {
            names += (names.empty() ? "" : ",") + r->sceneObject().name();
        }
        EXPECT_EQ(names, c.found);
    }
    // The layer is read from the object at query time.
    brick.sceneObject().SetLayer(2);
    EXPECT_EQ(Physics::OverlapBox(center, region, glm::quat(1, 0, 0, 0), 1 << 10).size(), 0u);
    // The brick has joined the other box on layer 2, so the count there is two while layer 10 is
    // empty.
    EXPECT_EQ(Physics::OverlapBox(center, region, glm::quat(1, 0, 0, 0), 1 << 2).size(), 2u);
}

TEST(PhysicsQueries, TriggersFollowTheQuerysSettingOrTheGlobalOne) {
    BoxCollider& trigger = MakeBox("trigger", {0, 0, 0});
    trigger.SetIsTrigger(true);
    const glm::quat id(1, 0, 0, 0);
    struct Case {
        bool global;
        QueryTriggerInteraction setting;
        bool hit;
    } cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, true},  {false, QueryTriggerInteraction::UseGlobal, false},
        {true, QueryTriggerInteraction::Ignore, false},    {false, QueryTriggerInteraction::Ignore, false},
        {true, QueryTriggerInteraction::Collide, true},    {false, QueryTriggerInteraction::Collide, true},
    };
    // Six cases cover both global values against the three per-query settings: only UseGlobal may
    // follow the global value, and the other two must override it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.global << " setting " << static_cast<int>(c.setting));
        // This setting outlives the query and the loop, and the last case leaves it false. The
        // checks after the loop pass Ignore explicitly, so they do not depend on it.
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        // The mask of -1 has every bit set and so selects all layers. The box has 2 to travel and
        // the ray 2.5, both within the reach of 5, so only the trigger rule can turn a hit into a
        // miss.
        EXPECT_EQ(Physics::BoxCast({0, 3, 0}, kHalf, {0, -1, 0}, hit, id, 5, -1, c.setting), c.hit);
        EXPECT_EQ(Physics::CheckBox({0, 0, 0}, kHalf, id, -1, c.setting), c.hit);
        EXPECT_EQ(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 5, -1, c.setting), c.hit);
    }
    // A trigger made solid again is hit at once, by a query that leaves triggers out.
    trigger.SetIsTrigger(false);
    EXPECT_TRUE(Physics::CheckBox({0, 0, 0}, kHalf, id, -1, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, kHalf, id, -1, QueryTriggerInteraction::Ignore).size(), 1u);
}

TEST(PhysicsQueries, DisabledInactiveAndDestroyingCollidersAreInvisible) {
    const glm::quat id(1, 0, 0, 0);
    // Every kind of query agrees, the counting cast (which keeps its own list of candidates) too.
    auto visible = [&](float x) {
        // The boxes stand 2 apart and reach 0.5 each, so a probe reaching 0.25 about one of them
        // cannot touch its neighbours.
        const bool checked = Physics::CheckBox({x, 0, 0}, glm::vec3(0.25f), id, -1);
        const bool overlapped = !Physics::OverlapBox({x, 0, 0}, glm::vec3(0.25f), id, -1).empty();
        // Falls from y = 3 and meets a box after 3 - 0.25 - 0.5 = 2.25, within its reach of 5. The
        // limit of 4 is above the one hit expected, so a collider listed twice would show up as a
        // count of 2.
        const int counted = PhysicsWorld::Get().BoxCastCount(OrientedBox({x, 3, 0}, glm::vec3(0.25f), id),
                                                             {0, -1, 0}, 5, -1, QueryTriggerInteraction::UseGlobal, 4);
        EXPECT_EQ(overlapped, checked) << x;
        EXPECT_EQ(counted, checked ? 1 : 0) << x;
        return checked;
    };
    BoxCollider& disabled = MakeBox("disabled", {0, 0, 0});
    BoxCollider& inactive = MakeBox("inactive", {2, 0, 0});
    BoxCollider& destroyedObject = MakeBox("destroyedObject", {4, 0, 0});
    BoxCollider& destroyedCollider = MakeBox("destroyedCollider", {6, 0, 0});
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = parent->CreateChild("child");
    child->transform().SetPosition({8, 0, 0});
    child->AddComponent<BoxCollider>();
    BoxCollider& movedUnder = MakeBox("movedUnder", {10, 0, 0});
    for (float x : {0.f, 2.f, 4.f, 6.f, 8.f, 10.f}) EXPECT_TRUE(visible(x)) << x;

    disabled.SetEnabled(false);
    inactive.sceneObject().SetActive(false);
    // Destruction is deferred: object and collider still exist until the next frame, which is why
    // movedUnder can be parented to this one below. Queries must nevertheless skip them from this
    // call on.
    Destroy(destroyedObject.sceneObject());
    Destroy(destroyedCollider);
    parent->SetActive(false);
    movedUnder.transform().SetParent(&destroyedObject.transform());  // goes with it
    for (float x : {0.f, 2.f, 4.f, 6.f, 8.f, 10.f}) EXPECT_FALSE(visible(x)) << x;
    RaycastHit hit;
    // One long cast through the whole row, from x = -2 to 18, must pass the six places without a
    // hit.
    EXPECT_FALSE(Physics::BoxCast({-2, 0, 0}, glm::vec3(0.25f), kRight, hit, id, 20, -1));

    disabled.SetEnabled(true);
    inactive.sceneObject().SetActive(true);
    parent->SetActive(true);
    // The three hidden colliders are switched back on before this frame, so it must free the
    // destroyed ones without losing those.
    Runtime::Get().Frame(1.0 / 60);  // frees the destroyed ones
    EXPECT_TRUE(visible(0));
    EXPECT_TRUE(visible(2));
    EXPECT_FALSE(visible(4));
    EXPECT_FALSE(visible(6));
    EXPECT_TRUE(visible(8));
    EXPECT_FALSE(visible(10));
    // Six were made. Those left are disabled, inactive and the child of parent; movedUnder went
    // with the object it was parented to.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 3u);
    // A slot freed by a destroyed collider serves a fresh one, which queries see.
    MakeBox("fresh", {4, 0, 0});
    EXPECT_TRUE(visible(4));
}

TEST(PhysicsQueries, MovedCollidersAreFoundWhereTheyAreNow) {
    BoxCollider& mover = MakeBox("mover", {0, 0, 0});
    ASSERT_TRUE(Physics::CheckBox({0, 0, 0}, kHalf));

    // No frame runs between the move and the queries, so the world has to notice the new position
    // at query time. The old place is checked too, to catch an entry left behind.
    mover.transform().SetPosition({50, 0, 0});
    EXPECT_FALSE(Physics::CheckBox({0, 0, 0}, kHalf));
    EXPECT_TRUE(Physics::CheckBox({50, 0, 0}, kHalf));

    // Moving a parent moves the collider with it; so do a new size and centre.
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->transform().SetPosition({50, 0, 0});
    // Parent and mover are at the same place here and the mover keeps its world position, so its
    // local offset is zero. The later scale of 4 therefore enlarges the box without shifting it.
    mover.transform().SetParent(&parent->transform());
    parent->transform().SetPosition({50, 20, 0});
    EXPECT_FALSE(Physics::CheckBox({50, 0, 0}, kHalf));
    EXPECT_TRUE(Physics::CheckBox({50, 20, 0}, kHalf));
    parent->transform().SetLocalScale(glm::vec3(4));
    EXPECT_TRUE(Physics::CheckBox({50, 20, 0}, kHalf));
    // The centre is in local space and is scaled with the object: 10 * 4 puts it 40 along z.
    mover.SetCenter({0, 0, 10});
    EXPECT_TRUE(Physics::CheckBox({50, 20, 40}, kHalf));
    mover.SetSize(glm::vec3(0.1f));
    // The size becomes 0.1 * 4 = 0.4, so the box spans z from 39.8 to 40.2. This query begins at
    // 41 and misses, although the former size, reaching to 42, would have been hit; the next
    // begins at 40 and overlaps.
    EXPECT_FALSE(Physics::CheckBox({50, 20, 41.5f}, kHalf));
    EXPECT_TRUE(Physics::CheckBox({50, 20, 40.5f}, kHalf));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({50, 20, 0}, {0, 0, 1}, hit));
    // The ray enters at the near face, 40 - 0.2.
    EXPECT_NEAR(hit.distance, 39.8f, 1e-4f);
}

TEST(PhysicsQueries, BufferQueriesWriteTheNearestAndNeverOverrun) {
    for (int i = 0; i < 6; ++i) {
        std::string name = "b";  // appended: g++ 12 at -O3 warns falsely about "b" + std::to_string(i)
        name += std::to_string(i);
        // Made from far to near: b0 stands at x = 5 and b5 at x = 0. A query that kept the first
        // hits it found, instead of the nearest, would return the wrong names.
        MakeBox(name, {5.0f - static_cast<float>(i), 0, 0}, glm::vec3(0.5f));
    }
    std::array<RaycastHit, 4> hits;
    // A marker in the slot just past the span passed below; it must survive the query, although
    // six boxes are in the way.
    hits[3].distance = -7;
    const int n =
        Physics::BoxCastNonAlloc({-2, 0, 0}, glm::vec3(0.25f), kRight, std::span(hits).first(3));
    ASSERT_EQ(n, 3);
    EXPECT_EQ(Names(hits.data(), n), "b5,b4,b3");
    // From -2 to b5 at 0, less a half size of 0.25 on both sides, leaves 1.5. The following boxes
    // stand 1 apart, so the third is at 3.5.
    EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
    EXPECT_FLOAT_EQ(hits[2].distance, 3.5f);
    EXPECT_EQ(hits[3].distance, -7);

    const std::vector<RaycastHit> all = Physics::BoxCastAll({-2, 0, 0}, glm::vec3(0.25f), kRight);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(Names(all.data(), 6), "b5,b4,b3,b2,b1,b0");

    std::array<Ref<Collider>, 2> overlaps;
    // The region covers x from 0.5 to 4.5 and so meets b1 to b4, missing b0 and b5 at the ends.
    // With two slots the first two in joining order are kept; overlaps have no distance to sort
    // by.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({2.5f, 0, 0}, glm::vec3(2), overlaps), 2);
    EXPECT_EQ(overlaps[0]->sceneObject().name(), "b1");  // in the order they were made
    EXPECT_EQ(Physics::OverlapBox({2.5f, 0, 0}, glm::vec3(2)).size(), 4u);
    // An empty buffer is allowed and gives 0, even though four colliders overlap the region.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({2.5f, 0, 0}, glm::vec3(2), std::span<Ref<Collider>>()), 0);
}

TEST(PhysicsQueries, LargeAndFarCollidersShareTheWorldWithSmallOnes) {
    MakeBox("floor", {0, -1, 0}, {400, 1, 400});
    for (int i = 0; i < 50; ++i) MakeBox("small" + std::to_string(i), {i * 3.0f, 0, 0}, glm::vec3(0.5f));
    MakeBox("far", {1e6f, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({30, 5, 0}, glm::vec3(0.1f), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "small10");
    // x = 31.5 falls between small10, ending at 30.25, and small11, beginning at 32.75, so the
    // cast passes through to the floor. The floor's top is at -1 + 0.5 = -0.5, which gives a
    // distance of 5 - 0.1 + 0.5 = 5.4.
    ASSERT_TRUE(Physics::BoxCast({31.5f, 5, 0}, glm::vec3(0.1f), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "floor");
    EXPECT_FLOAT_EQ(hit.distance, 5.0f - 0.1f + 0.5f);
    // The ray runs at y = 0, above the floor's top, and starts past the last small box at x = 147.
    // Only the box a million units out remains to be found.
    ASSERT_TRUE(Physics::Raycast({200, 0, 0}, kRight, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "far");
    EXPECT_TRUE(Physics::CheckBox({1e6f, 0.5f, 0}, glm::vec3(0.1f)));
}

TEST(PhysicsQueries, OverlapsComeInTheOrderTheCollidersJoinedWhateverSlotTheyReuse) {
    BoxCollider& a = MakeBox("a", {0, 0, 0});
    MakeBox("b", {0.5f, 0, 0});
    a.SetEnabled(false);  // frees a's slot...
    MakeBox("c", {1.0f, 0, 0});  // ...which c takes
    a.SetEnabled(true);   // a joins again, after c
    std::string names;
    for (const auto& hit : Physics::OverlapBox({0.5f, 0, 0}, glm::vec3(2))) names += hit->sceneObject().name();
    // Sorting by slot would give "cba", since c sits in a's old slot, and sorting by creation
    // would give "abc". Only the order of joining gives "bca".
    EXPECT_EQ(names, "bca");
}

// The shapes query answers what the overlap query answers, collider for collider and in its order, with each one's
// world box as it is now: a box moved since the last query, a turned one, a slot reused; and no further than the
// shorter of its two lists.
TEST(PhysicsQueries, TheShapesOfAnOverlapAreTheOverlapsCollidersWorldBoxesInTheSameOrder) {
    BoxCollider& a = MakeBox("a", {0, 0, 0});
    BoxCollider& b = MakeBox("b", {0.5f, 0, 0}, {1, 2, 1}, 0, glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
    // The same disable and enable steps make the joining order b, c, a, so that order and slot
    // order differ here as well.
    a.SetEnabled(false);
    MakeBox("c", {1.0f, 0, 0});
    a.SetEnabled(true);
    MakeBox("far", {9, 0, 0});
    const OrientedBox region({0.5f, 0, 0}, glm::vec3(2), glm::quat(1, 0, 0, 0));
    std::array<OrientedBox, 4> boxes;
    std::array<const Collider*, 4> colliders{};
    (void)PhysicsWorld::Get().OverlapShapesInto(region, boxes, colliders, ~0, QueryTriggerInteraction::Collide);
    b.transform().SetPosition({0.25f, 0.5f, 0});  // moved after a query: the next one sees it where it is

    std::array<Ref<Collider>, 4> refs;
    // Serves as the reference for the shapes query: same region, mask and trigger rule, with room
    // for four so that the three overlaps are not cut off. The box at x = 9 lies outside the
    // region, which ends at 2.5.
    const int expected = PhysicsWorld::Get().OverlapBoxInto(region, refs, ~0, QueryTriggerInteraction::Collide);
    ASSERT_EQ(expected, 3);
    const int n = PhysicsWorld::Get().OverlapShapesInto(region, boxes, colliders, ~0, QueryTriggerInteraction::Collide);
    ASSERT_EQ(n, expected);
    for (int i = 0; i < n; ++i) {
        // The cast to BoxCollider is valid because MakeBox makes no other kind of collider.
        const auto& box = static_cast<const BoxCollider&>(*refs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(colliders[static_cast<std::size_t>(i)], &box) << i;
        const OrientedBox want = box.worldBox();
        const OrientedBox& got = boxes[static_cast<std::size_t>(i)];
        EXPECT_NEAR(glm::length(got.center - want.center), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(glm::length(got.halfExtents - want.halfExtents), 0.0f, 1e-6f) << i;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::length(got.axes[k] - want.axes[k]), 0.0f, 1e-6f) << i;
    }
    EXPECT_EQ(colliders[0], &b) << "b joined first of the three that are in now";
    EXPECT_NEAR(boxes[0].center.y, 0.5f, 1e-6f) << "b, where it moved to";
    // Each of these calls shortens one list while the other keeps room for four. The result must
    // be 2 and then 1, so neither list is written past its end.
    EXPECT_EQ(PhysicsWorld::Get().OverlapShapesInto(region, std::span(boxes).first(2), colliders, ~0,
                                                    QueryTriggerInteraction::Collide),
              2);
    EXPECT_EQ(PhysicsWorld::Get().OverlapShapesInto(region, boxes, std::span(colliders).first(1), ~0,
                                                    QueryTriggerInteraction::Collide),
              1);
}

TEST(PhysicsQueries, AHugeOrEndlessColliderTakesNoCellWalkAndIsStillFound) {
    // Read before the box is made, so the difference includes the allocations for the object and
    // its collider. The bound of 100 leaves room for those, but not for an entry in each grid cell
    // a box 1e12 wide would cover.
    const long before = testing_support::AllocationCount();
    MakeBox("huge", {0, 0, 0}, glm::vec3(1e12f));
    EXPECT_LT(testing_support::AllocationCount() - before, 100) << "a box too big for the grid sits in no cells";
    MakeBox("endless", {0, 0, 0}, glm::vec3(std::numeric_limits<float>::infinity()));
    MakeBox("small", {5, 0, 0}, glm::vec3(1));
    // The two oversized boxes must be returned along with the small one, although they cannot be
    // looked up through cells.
    EXPECT_EQ(Physics::OverlapBox({5, 0, 0}, glm::vec3(0.5f)).size(), 3u);
}

TEST(PhysicsQueries, ACountingCastCountsWhatTheFullCastFindsUpToItsLimit) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-3.0f, 3.0f);
    for (int i = 0; i < 60; ++i) {
        // Two of three boxes go on layer 10 and the rest on layer 0. Every fifth gets 20 degrees
        // on top of its quarter turns, so the casts meet both axis-aligned and oblique boxes.
        MakeBox("b" + std::to_string(i), {pos(rng), pos(rng), pos(rng)}, glm::vec3(1.0f, 0.5f, 1.0f), i % 3 ? 10 : 0,
                glm::angleAxis(glm::radians(90.0f * (i % 4) + (i % 5 == 0 ? 20.0f : 0.0f)), glm::vec3(0, 1, 0)));
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Room for more than the 60 boxes, so the full cast is not cut short and its count can serve
    // as the reference.
    std::array<RaycastHit, 64> hits;
    for (int i = 0; i < 300; ++i) {
        const OrientedBox box({pos(rng), pos(rng), pos(rng)}, glm::vec3(0.4f, 0.2f, 0.4f), glm::quat(1, 0, 0, 0));
        const glm::vec3 d = i % 2 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
        const LayerMask mask = i % 3 ? LayerMask(1 << 10) : LayerMask((1 << 10) | 1);
        const int all = world.BoxCastInto(box, d, hits, 0.3f, mask, QueryTriggerInteraction::UseGlobal);
        for (int limit : {1, 2, 10}) {
            // With five boxes in the way, for example, the limits 1, 2 and 10 must give 1, 2 and
            // 5.
            EXPECT_EQ(world.BoxCastCount(box, d, 0.3f, mask, QueryTriggerInteraction::UseGlobal, limit),
                      std::min(all, limit));
        }
    }
}

// A pile as the game builds one: bricks of 2 x 0.5 x 1 in pairs, quarter-turned, touching, a cast's reach
// apart and beyond it, a wall on the default layer, the floor, one brick being destroyed and one trigger.
// Cast from every brick's shrunken box as the removability test casts, counting casts give the full casts'
// count up to their limit.
TEST(PhysicsQueries, CountingCastsOnAPileCountAsTheFullCasts) {
    const glm::vec3 brick(2, 0.5f, 1);
    const float gaps[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.6f};
    std::vector<BoxCollider*> bricks;
    float x = 0;
    for (int i = 0; i < 5; ++i) {
        float z = 0;
        for (int k = 0; k < 5; ++k) {
            for (int level = 0; level < 3; ++level) {
                if ((i + k + level) % 4 == 3) continue;  // holes, so that some tops and sides are free
                // The pair below fills a 2 x 2 square about the cell's centre, so a quarter turn
                // changes which way the bricks lie but not the space they take. The cell spacing
                // of 2 plus a gap therefore holds for each turn.
                const glm::quat turn = glm::angleAxis(glm::radians(90.0f * ((i * 5 + k) % 4)), glm::vec3(0, 1, 0));
                const glm::vec3 cell(x + 1, 0.25f + 0.5f * level, z + 1);
                for (float s : {-0.5f, 0.5f}) {
                    bricks.push_back(&MakeBox("brick", cell + turn * glm::vec3(0, 0, s), brick, 10, turn));
                }
            }
            z += 2 + gaps[(i + 2 * k) % 5];
        }
        x += 2 + gaps[(3 * i + 1) % 5];
    }
    MakeBox("wall", {x + 0.1f, 0.5f, 5}, {0.2f, 1, 10}, 0);
    MakeBox("floor", {x / 2, -0.5f, x / 2}, {x + 10, 1, x + 10}, 6);
    // No frame runs in this test, so the object still exists and bricks[7] can be read in the loop
    // below. Queries must skip it all the same, both as a target and when the cast starts from its
    // own box.
    Destroy(bricks[7]->sceneObject());
    bricks[12]->SetIsTrigger(true);

    PhysicsWorld& world = PhysicsWorld::Get();
    // None of these points down, and the shrunken box of a bottom brick ends 0.05 above the floor.
    // The floor's mask therefore checks that both casts agree on zero.
    const glm::vec3 directions[] = {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    const LayerMask masks[] = {LayerMask(1 << 10), LayerMask(1 << 10 | 1), LayerMask(1 << 6), LayerMask(0)};
    std::array<RaycastHit, 64> hits;
    int blocked = 0, free = 0;
    for (BoxCollider* b : bricks) {
        OrientedBox box = b->worldBox();
        // Shrinking keeps a cast from touching neighbours at its start: the half extents 1, 0.25,
        // 0.5 become 0.8, 0.2, 0.4. It also adds to the travel, so a neighbour 0.1 beyond a
        // brick's long end is 0.2 + 0.1 = 0.3 away, right at the reach.
        box.halfExtents *= 0.8f;
        for (const glm::vec3& d : directions) {
            for (LayerMask mask : masks) {
                for (QueryTriggerInteraction t : {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore}) {
                    const int all = world.BoxCastInto(box, d, hits, 0.3f, mask, t);
                    for (int limit : {1, 2, 10}) {
                        ASSERT_EQ(world.BoxCastCount(box, d, 0.3f, mask, t, limit), std::min(all, limit))
                            << "brick at " << box.center.x << "," << box.center.y << "," << box.center.z;
                    }
                    // A cast starts inside its own brick and normally counts it at distance 0, so
                    // a second hit means that something else is in the way. The destroyed brick,
                    // and the trigger under Ignore, do not count themselves.
                    if (mask == LayerMask(1 << 10)) (all >= 2 ? blocked : free)++;
                }
            }
        }
    }
    // Equal counts would prove little if nearly every cast ended the same way, so the pile must
    // yield plenty of both outcomes.
    EXPECT_GT(blocked, 100);
    EXPECT_GT(free, 50);
}

// A collider's world pose, kept by the world between moves, is at every moment the one its transform gives:
// after moves of its own, of a parent, a scale or a size, with or without a query between.
TEST(PhysicsQueries, AColliderGivesItsCurrentWorldPoseWhetherKeptOrNot) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = parent->CreateChild("child");
    BoxCollider& c = child->AddComponent<BoxCollider>();
    c.SetSize({2, 0.5f, 1});
    c.SetCenter({0.1f, 0, 0});
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> pos(-5.0f, 5.0f), scale(0.5f, 2.0f);
    std::uniform_int_distribution<int> op(0, 6), turns(0, 3);
    // Compares exactly, not within a tolerance: a kept pose must equal what the transform gives
    // now, to the last bit. A failed ASSERT leaves only this lambda, so the loop goes on and later
    // steps are still checked.
    auto check = [&](int step) {
        const Transform& t = c.transform();
        const BoxCollider::Pose pose = c.worldPose();
        ASSERT_EQ(pose.center, t.TransformPoint(c.center())) << "step " << step;
        ASSERT_EQ(pose.halfSize, c.size() * t.lossyScale() * 0.5f) << "step " << step;
        ASSERT_EQ(pose.rotation, t.rotation()) << "step " << step;
        ASSERT_EQ(c.worldBox().center, pose.center) << "step " << step;
    };
    for (int step = 0; step < 300; ++step) {
        switch (op(rng)) {
            case 0: child->transform().SetLocalPosition({pos(rng), pos(rng), pos(rng)}); break;
            case 1: parent->transform().SetPositionAndRotation({pos(rng), 0, pos(rng)},
                                                                glm::angleAxis(glm::radians(90.0f * turns(rng)),
                                                                               glm::vec3(0, 1, 0)));
                    break;
            case 2: parent->transform().SetLocalScale(glm::vec3(scale(rng))); break;
            case 3: c.SetSize({scale(rng), scale(rng), scale(rng)}); break;
            // Toggling takes the collider out of the world and back in, so its pose must also be
            // right while it is disabled and after it returns.
            case 4: c.SetEnabled(!c.enabled()); break;
            // Takes the values 5 and 6, so about two steps in seven are queries. Changes thus come
            // both in runs and with a query in between, after which an outdated kept pose would
            // show.
            default: Physics::CheckBox({0, 0, 0}, glm::vec3(1)); break;  // the world looks, and keeps poses
        }
        check(step);
    }
}
