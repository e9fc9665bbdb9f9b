/*
 * Counts allocations over thirty frames while a camera blend and an impulse shake are both
 * running. The scene first runs with only A active, then B's activation and the impulse start the
 * two effects, and the counter is read two frames later, so that set-up and start-up costs stay
 * outside the measurement.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace {

using engine::CameraDriver;
using engine::VirtualCamera;

struct RigAllocation : ::testing::Test, testing_support::TestWorld {};

TEST_F(RigAllocation, SteadyFramesWithABlendAndAShakeUnderWayAllocateNothing) {
    auto mainCamera = engine::SceneObject::Create("Main Camera");
    mainCamera->AddComponent<engine::Camera>().SetTaggedMain(true);
    CameraDriver& driver = mainCamera->AddComponent<CameraDriver>();
    driver.SetBlend({engine::BlendEase::EaseInOut, 2.0});
    engine::SceneObject::Create("A")->AddComponent<VirtualCamera>().SetPositionDamping(0.3f);
    auto b = engine::SceneObject::Create("B");
    b->transform().SetPosition({5, 0, 0});
    b->SetActive(false);
    b->AddComponent<VirtualCamera>();
    auto& source = engine::SceneObject::Create("Bump")->AddComponent<engine::ImpulseSource>();
    source.SetDuration(2.0);
    Frames(2);
    b->SetActive(true);
    source.GenerateImpulse({0, -1, 0});
    Frames(2);

    const long before = testing_support::AllocationCount();
    Frames(30);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    // Both effects must still be running after the measured frames; had either ended early, a
    // count of zero would say nothing about its cost.
    EXPECT_TRUE(driver.IsBlending());
    EXPECT_NE(driver.shakeOffset(), glm::vec3(0.0f));
}

}  // namespace
