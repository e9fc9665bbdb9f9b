/*
 * Checks a trail that records points and returns the position a given distance behind the newest
 * one, and updater components that copy a shared pose to their transform. The trail tests add
 * points and then ask for positions measured along the path, not in a straight line. The updater
 * test changes one pose asset watched by two updaters in different modes and shows when each of
 * them follows.
 */
#include <gtest/gtest.h>

#include "base/Components/PositionAndRotationUpdaterBase.h"
#include "base/Follow.h"
#include "engine/core/Runtime.h"
#include "support/TestWorld.h"

using namespace Torvin::Base;

namespace {

struct Trails : ::testing::Test, testing_support::TestWorld {
    Follow& follow = engine::SceneObject::Create("trail")->AddComponent<Follow>();
    // Positions are interpolated between points, so they are compared by distance with a small
    // tolerance.
    void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-5f) << what;
    }
};

}  // namespace

TEST_F(Trails, DistancesBackAlongAnLShapedPath) {
    // Path (0,0,0) -> (3,0,0) -> (3,4,0): segment lengths 3 and 4, total 7.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(3, 4, 0)}) follow.AddPosition(p);
    ExpectNear(follow.GetPositionFromEnd(2), {3, 2, 0}, "2 back: 2 down the second leg");
    ExpectNear(follow.GetPositionFromEnd(5), {2, 0, 0}, "5 back: 4 of the second leg and 1 of the first");
    ExpectNear(follow.GetPositionFromEnd(100), {0, 0, 0}, "beyond the start: the first point");
    ExpectNear(follow.GetPositionFromEnd(0), {3, 4, 0}, "0 back: the newest point");
    ExpectNear(follow.GetPositionFromEnd(-1), {3, 4, 0}, "negative: the newest point");
}

TEST_F(Trails, AWrappedRingKeepsOnlyItsLastPoints) {
    // Set before the first point. Five points then go through three slots, so x = 0 and x = 1 are
    // overwritten.
    follow.Capacity = 3;
    for (float x : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) follow.AddPosition({x, 0, 0});
    // Length travelled is 4; 3.5 back would be x = 0.5, but only x = 2, 3, 4 are kept.
    ExpectNear(follow.GetPositionFromEnd(3.5f), {2, 0, 0}, "the oldest kept point");
    // 1.5 back from x = 4 lies halfway between the kept points 2 and 3.
    ExpectNear(follow.GetPositionFromEnd(1.5f), {2.5f, 0, 0}, "inside the kept part");
}

TEST_F(Trails, SinglePointsRepeatsAndReset) {
    follow.AddPosition({1, 2, 3});
    ExpectNear(follow.GetPositionFromEnd(0), {1, 2, 3}, "single point");
    ExpectNear(follow.GetPositionFromEnd(9), {1, 2, 3}, "single point, any distance");
    // The same point twice makes a segment of length 0, with nothing to interpolate over; the
    // answer must still be that point.
    follow.AddPosition({1, 2, 3});
    ExpectNear(follow.GetPositionFromEnd(0), {1, 2, 3}, "coinciding newest points");
    follow.Reset();
    follow.AddPosition({10, 0, 0});
    follow.AddPosition({11, 0, 0});
    // 5 back is more than the length of 1 travelled since the reset, so the answer is the first
    // new point. Had the old point survived, the result would lie towards (1, 2, 3).
    ExpectNear(follow.GetPositionFromEnd(5), {10, 0, 0}, "after a reset the path starts again at 0");
}

TEST_F(Trails, UpdatersApplyThePoseAsTheirModeSays) {
    auto pose = engine::DataAsset::Create<PositionAndRotationValue>("pose");
    auto make = [&](PositionAndRotationUpdaterBase::UpdateType type) -> engine::Transform& {
        auto o = engine::SceneObject::Create("u");
        // Kept inactive while the component is added, so that mode and pose are set before it
        // becomes active.
        o->SetActive(false);
        auto& u = o->AddComponent<PositionAndRotationUpdaterBase>();
        u.update = type;
        u.positionAndRotation = pose;
        o->SetActive(true);
        return o->transform();
    };
    auto& byEvent = make(PositionAndRotationUpdaterBase::UpdateType::EventUpdate);
    auto& afterFrame = make(PositionAndRotationUpdaterBase::UpdateType::AfterFrameUpdate);
    Frames(1);
    pose->SetSilently({{1, 0, 0}, glm::quat(1, 0, 0, 0)});
    Frames(1);
    EXPECT_EQ(byEvent.position(), glm::vec3(0, 0, 0)) << "a silent set moves no event updater";
    EXPECT_EQ(afterFrame.position(), glm::vec3(1, 0, 0)) << "a polling updater follows silent sets too";
    pose->SetValue({{2, 0, 0}, glm::quat(1, 0, 0, 0)});
    // Read without a frame in between: SetValue itself tells the event updater.
    EXPECT_EQ(byEvent.position(), glm::vec3(2, 0, 0)) << "an event updater moves at once";
    engine::Destroy(byEvent.sceneObject());
    // Lets the destruction complete before the pose changes again.
    Frames(1);
    pose->SetValue({{3, 0, 0}, glm::quat(1, 0, 0, 0)});  // the destroyed one is no longer listening
    EXPECT_TRUE(Exceptions().empty());
}
