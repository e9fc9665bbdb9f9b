/*
 * Checks how a camera driver chooses the live virtual camera and moves its own transform and field
 * of view to it, by a cut or by a blend. Virtual cameras sit on objects of their own, and
 * switching those objects on and off decides which is live, with priority settling activations
 * made between the same two frames. A driver notices a change on its next frame, so tests
 * activate, run a frame to start the blend, then run more to advance it. Cut is the exception and
 * works without a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::BlendEase;
using engine::CameraBlend;
using engine::CameraDriver;
using engine::VirtualCamera;

struct CameraDriving : ::testing::Test, testing_support::TestWorld {
    // Base classes are constructed before members, so TestWorld is in place when this creates the
    // first objects.
    CameraDriver& driver = MakeDriver();

    static CameraDriver& MakeDriver() {
        auto object = engine::SceneObject::Create("Main Camera");
        object->AddComponent<engine::Camera>().SetTaggedMain(true);
        return object->AddComponent<CameraDriver>();
    }
    static VirtualCamera& MakeVirtual(const std::string& name, glm::vec3 position, float fov = 60.0f,
                                      bool active = true) {
        auto object = engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        // Set before the component is added, so a camera made inactive does not count as activated
        // until a test switches it on.
        object->SetActive(active);
        VirtualCamera& camera = object->AddComponent<VirtualCamera>();
        camera.SetFieldOfView(fov);
        return camera;
    }
    static void Activate(VirtualCamera& camera, bool on = true) { camera.sceneObject().SetActive(on); }
    // The view is read from the driver's own transform, which a blend moves while the virtual
    // cameras stay where they are.
    glm::vec3 Shown() const { return driver.transform().position(); }
    float ShownFov() const { return driver.GetComponent<engine::Camera>()->fieldOfView(); }
    // Takes one frame of exactly dt, for tests whose expected values depend on the frame length.
    void Frame(double dt) { engine::Runtime::Get().Frame(dt); }
};

TEST_F(CameraDriving, TheFirstCameraIsCutToAndTheViewFollowsIt) {
    VirtualCamera& a = MakeVirtual("A", {1, 2, 3}, 40.0f);
    a.transform().SetRotation(glm::quat(glm::radians(glm::vec3(10, 20, 0))));
    // Nothing is live for the driver until its first frame, although A is already active.
    EXPECT_EQ(driver.liveCameraName(), "");
    Frames(1);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(driver.liveCameraName(), "A");
    EXPECT_EQ(Shown(), glm::vec3(1, 2, 3));
    EXPECT_EQ(driver.transform().rotation(), a.transform().rotation());
    EXPECT_EQ(ShownFov(), 40.0f);
    a.transform().SetPosition({4, 5, 6});
    Frames(1);
    EXPECT_EQ(Shown(), glm::vec3(4, 5, 6));
}

TEST_F(CameraDriving, TheMostRecentlyActivatedCameraIsLive) {
    VirtualCamera& a = MakeVirtual("A", {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", {10, 0, 0}, 60.0f, false);
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "A");

    Activate(b);
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "B");
    // A higher priority does not beat a later activation.
    a.SetPriority(100);
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "B");
    // Switching the live one off falls back to the one still on; switching A off and on makes it the newest.
    Activate(b, false);
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "A");
    // A and B are both activated before the next frame, where priority would decide first. Making
    // the priorities equal leaves the order of activation as the deciding factor; with A still at
    // 100 the check would prove nothing about it.
    a.SetPriority(b.priority());
    Activate(b);
    Activate(a, false);
    Activate(a);
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "A");
    // With none left on, the view holds where it was and nothing is live.
    Step(2.0);
    const glm::vec3 held = Shown();
    Activate(a, false);
    Activate(b, false);
    // Both cameras are off, and the driver needs this frame to find that out.
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "");
    EXPECT_EQ(Shown(), held);
}

TEST_F(CameraDriving, CamerasActivatedTogetherAreRankedByPriorityThenOrder) {
    VirtualCamera& low = MakeVirtual("Low", {0, 0, 0});
    low.SetPriority(1);
    VirtualCamera& high = MakeVirtual("High", {1, 0, 0});
    high.SetPriority(5);
    MakeVirtual("Low2", {2, 0, 0}).SetPriority(1);
    // All three became active before the first frame, so the priority of 5 beats the two at 1.
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "High");

    Activate(low, false);
    Activate(high, false);
    VirtualCamera& equalLater = MakeVirtual("Later", {3, 0, 0});
    equalLater.SetPriority(1);
    // Later and Low are both activated since the last frame and both have priority 1, so the one
    // switched on last wins. Low2 has the same priority but was activated before that frame.
    Activate(low);
    Frames(1);
    EXPECT_EQ(driver.liveCameraName(), "Low");
    EXPECT_EQ(VirtualCamera::Live(), &low);
}

struct TimingCase {
    double duration;
    double dt;
    int framesToLand;  // frames after the one that noticed the change
};

TEST_F(CameraDriving, BlendsLandExactlyOnTheTargetOnTheFrameThatReachesTheDuration) {
    // The frame count is the duration divided by the frame length, rounded up: 1 / 0.3 is 3.33 and
    // takes 4 frames, 0.5 / 0.07 is 7.14 and takes 8, and 0.1 / 0.25 still takes 1.
    const TimingCase cases[] = {{1.0, 1.0 / 60.0, 60}, {1.0, 0.3, 4}, {0.5, 0.07, 8}, {2.0, 0.5, 4}, {0.1, 0.25, 1}};
    for (const auto& c : cases) {
        engine::ProcessState::Reset();
        // The fixture's driver dates from before the reset, so each case makes and uses its own.
        CameraDriver& d = MakeDriver();
        d.SetBlend({BlendEase::EaseInOut, c.duration});
        MakeVirtual("A", {0, 0, 0}, 40.0f);
        VirtualCamera& b = MakeVirtual("B", {0.3f, 7.1f, -2.9f}, 65.0f, false);
        b.transform().SetRotation(glm::quat(glm::radians(glm::vec3(33, -71, 5))));
        // Makes A live by a cut; without this frame B would be the first camera seen and there
        // would be no blend to time.
        Frame(c.dt);
        Activate(b);
        // This frame notices B and starts the blend at zero elapsed time, so its own length does
        // not count towards the duration.
        Frame(c.dt);
        EXPECT_TRUE(d.IsBlending());
        EXPECT_EQ(d.transform().position(), glm::vec3(0, 0, 0)) << "the first blended frame shows the old view";
        for (int i = 1; i < c.framesToLand; ++i) {
            Frame(c.dt);
            EXPECT_TRUE(d.IsBlending()) << c.duration << " s at " << c.dt << ", frame " << i;
        }
        Frame(c.dt);
        EXPECT_FALSE(d.IsBlending()) << c.duration << " s at " << c.dt;
        // Compared exactly: on landing the view has to equal the target, not an interpolation that
        // comes close to it.
        EXPECT_EQ(d.transform().position(), b.transform().position());
        EXPECT_EQ(d.transform().rotation(), b.transform().rotation());
        EXPECT_EQ(d.GetComponent<engine::Camera>()->fieldOfView(), 65.0f);
    }
}

TEST_F(CameraDriving, BlendProgressFollowsTheEase) {
    struct Case {
        BlendEase ease;
        float expected;  // share of the way after 0.3 s of a 1 s blend
    };
    // Ease in and out gives 4 * 0.3^3 = 0.108 in its first half, and ease out gives 1 - 0.7^3 =
    // 0.657.
    for (const Case c : {Case{BlendEase::Linear, 0.3f}, Case{BlendEase::EaseInOut, 0.108f},
                         Case{BlendEase::EaseOut, 0.657f}}) {
        engine::ProcessState::Reset();
        CameraDriver& d = MakeDriver();
        d.SetBlend({c.ease, 1.0});
        MakeVirtual("A", {0, 0, 0}, 40.0f);
        VirtualCamera& b = MakeVirtual("B", {10, 0, 0}, 60.0f, false);
        Frame(0.1);
        Activate(b);
        Frame(0.1);
        // The blend began on the frame before at zero, so exactly 0.3 s have passed after this
        // one. With ease in and out that puts x at 1.08 and the field of view at 42.16.
        Frame(0.3);
        EXPECT_NEAR(d.transform().position().x, 10.0f * c.expected, 1e-4f);
        EXPECT_NEAR(d.GetComponent<engine::Camera>()->fieldOfView(), 40.0f + 20.0f * c.expected, 1e-4f);
        EXPECT_NEAR(d.blendWeight(), c.expected, 1e-6);
    }
}

TEST_F(CameraDriving, TheNameDuringABlendIsTheCameraBlendedTo) {
    driver.SetBlend({BlendEase::Linear, 0.5});
    MakeVirtual("A", {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", {1, 0, 0}, 60.0f, false);
    Frames(1);
    Activate(b);
    Frames(1);
    EXPECT_TRUE(driver.IsBlending());
    // The name changes as soon as the blend starts, not when it lands.
    EXPECT_EQ(driver.liveCameraName(), "B");
    Step(0.5);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(driver.liveCameraName(), "B");
}

TEST_F(CameraDriving, ANewCameraMidBlendBlendsOnFromWhereTheViewStands) {
    driver.SetBlend({BlendEase::Linear, 1.0});
    MakeVirtual("A", {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", {10, 0, 0}, 60.0f, false);
    VirtualCamera& c = MakeVirtual("C", {0, 10, 0}, 60.0f, false);
    Frame(0.25);
    Activate(b);
    Frame(0.25);
    // Half of the 1 s blend from x = 0 to x = 10, so the view stands at 5.
    Frame(0.5);
    const glm::vec3 midway = Shown();
    EXPECT_NEAR(midway.x, 5.0f, 1e-5f);
    Activate(c);
    // Starts a new blend from the pose on screen, (5, 0, 0), at weight zero. Starting from B's own
    // position would make the view jump to x = 10.
    Frame(0.25);
    EXPECT_EQ(Shown(), midway);  // no jump
    EXPECT_EQ(driver.liveCameraName(), "C");
    // Halfway from (5, 0, 0) to (0, 10, 0) is (2.5, 5, 0).
    Frame(0.5);
    EXPECT_NEAR(Shown().x, 2.5f, 1e-5f);
    EXPECT_NEAR(Shown().y, 5.0f, 1e-5f);
    Frame(0.5);
    EXPECT_EQ(Shown(), glm::vec3(0, 10, 0));
}

TEST_F(CameraDriving, ACutShowsTheLiveCameraAtOnceAndDropsTheBlend) {
    driver.SetBlend({BlendEase::Linear, 1.0});
    MakeVirtual("A", {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", {10, 0, 0}, 30.0f, false);
    VirtualCamera& c = MakeVirtual("C", {0, 10, 0}, 50.0f, false);
    Frames(1);
    Activate(b);
    // The first of these frames starts the blend and the others advance it, so it is still under
    // way when C is switched on.
    Frames(3);
    ASSERT_TRUE(driver.IsBlending());

    Activate(c);
    // Showing goes by the camera that is live now: C already counts although the driver has not
    // run a frame since, and B no longer does even though the view is still on its way there.
    EXPECT_EQ(CameraDriver::Showing(c), &driver);
    EXPECT_EQ(CameraDriver::Showing(b), nullptr);
    driver.Cut();
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(driver.liveCameraName(), "C");
    EXPECT_EQ(Shown(), glm::vec3(0, 10, 0));
    EXPECT_EQ(ShownFov(), 50.0f);
    // A frame after the cut must not discover C as a new camera and start blending to it.
    Frames(1);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(0, 10, 0));
}

TEST_F(CameraDriving, ADampedCameraTrailsItsTransformUntilItsStateIsInvalidated) {
    VirtualCamera& a = MakeVirtual("A", {0, 0, 0});
    a.SetPositionDamping(0.5f);
    Frames(1);
    a.transform().SetPosition({10, 0, 0});
    Frame(0.5);
    // One damping time closes 1 - 1/e of the way.
    EXPECT_NEAR(Shown().x, 10.0f * (1.0f - std::exp(-1.0f)), 1e-4f);
    a.InvalidatePreviousState();
    // With the previous state dropped there is nothing to damp from, and the next frame shows the
    // transform's position exactly.
    Frames(1);
    EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
}

TEST_F(CameraDriving, FirstDriverSkipsDisabledOnesAndADriverSwitchedBackOnCutsToTheLiveCamera) {
    MakeVirtual("A", {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", {5, 0, 0}, 60.0f, false);
    CameraDriver& second = MakeDriver();
    Frames(1);
    EXPECT_EQ(CameraDriver::First(), &driver);
    driver.SetEnabled(false);
    // With the first one disabled, the search moves on to the next enabled driver at once, without
    // a frame.
    EXPECT_EQ(CameraDriver::First(), &second);
    Activate(b);
    // The disabled driver misses this change, while the second one sees it and starts a blend.
    Frames(1);
    EXPECT_TRUE(second.IsBlending());
    driver.SetEnabled(true);
    Frames(1);
    // The driver last showed A, but after being off it takes up B directly instead of blending
    // from that stale view.
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(5, 0, 0));
}

}  // namespace
