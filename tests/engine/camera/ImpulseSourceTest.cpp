/*
 * Checks that impulses shake the driven camera's transform and then die out completely. A source
 * generates an impulse with a position and a velocity, and on later frames the driver adds the
 * resulting offset to the pose it takes from the live virtual camera. Impulses are kept apart from
 * their sources, so they go on after a source is destroyed. The tests run one frame first, so that
 * the driver already has a live camera when the impulse starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::CameraDriver;
using engine::ImpulseSource;
using engine::VirtualCamera;

struct Impulses : ::testing::Test, testing_support::TestWorld {
    CameraDriver& driver = [] () -> CameraDriver& {
        auto object = engine::SceneObject::Create("Main Camera");
        object->AddComponent<engine::Camera>().SetTaggedMain(true);
        return object->AddComponent<CameraDriver>();
    }();
    // The offset from the origin makes a shake show as a difference from (1, 2, 3) and gives the
    // radius test a listener away from zero.
    VirtualCamera& view = [] () -> VirtualCamera& {
        auto object = engine::SceneObject::Create("View");
        object->transform().SetPosition({1, 2, 3});
        return object->AddComponent<VirtualCamera>();
    }();

    static ImpulseSource& MakeSource(double duration, float frequency) {
        ImpulseSource& source = engine::SceneObject::Create("Bump")->AddComponent<ImpulseSource>();
        source.SetDuration(duration);
        source.SetFrequency(frequency);
        return source;
    }
    glm::vec3 Shown() const { return driver.transform().position(); }
    void Frame(double dt) { engine::Runtime::Get().Frame(dt); }
};

TEST_F(Impulses, ShakeTheDrivenCameraAlongTheirVelocityFollowingTheFixedPattern) {
    ImpulseSource& source = MakeSource(1.0, 1.0f);
    Frame(0.25);
    // Generated at the camera's own position, so distance takes nothing off the strength.
    source.GenerateImpulseAt(view.transform().position(), {0, -2, 0});
    Frame(0.25);
    // A quarter period in: the wave is at its peak and the fade at (1 - 1/4)^2.
    EXPECT_NEAR(Shown().y, 2.0f - 2.0f * 0.5625f, 1e-5f);
    EXPECT_FLOAT_EQ(Shown().x, 1.0f);
    EXPECT_FLOAT_EQ(Shown().z, 3.0f);
    // The virtual camera and the pose the driver reports stay unshaken.
    EXPECT_EQ(view.transform().position(), glm::vec3(1, 2, 3));
    // y falls from 2 to 0.875 on screen, while pose() keeps the 2 and shakeOffset() carries the
    // -1.125.
    EXPECT_EQ(driver.pose().position, glm::vec3(1, 2, 3));
    EXPECT_NEAR(driver.shakeOffset().y, -1.125f, 1e-5f);
}

TEST_F(Impulses, DieOutToExactlyNothingAtTheirDurationAtAnyFrameTime) {
    for (const double dt : {1.0 / 60.0, 0.07, 0.3}) {
        // 7.3 Hz over 0.5 s is 3.65 periods, so the wave is not at a zero crossing when the
        // impulse ends and the fade has to bring it to nothing.
        ImpulseSource& source = MakeSource(0.5, 7.3f);
        Frame(dt);
        const double start = engine::Runtime::Get().time();
        source.GenerateImpulseAt(view.transform().position(), {0.4f, -1.0f, 0.2f});
        // A second impulse along another axis overlaps the first, so both have to end together.
        source.GenerateImpulseAt(view.transform().position(), {0, 0, 3.0f});
        bool moved = false;
        // Runs a frame only if it would still end before 0.5 s; the 1e-9 absorbs the rounding of
        // summed frame times. At 0.3 s one frame runs here and the one after the loop ends at 0.6;
        // at 1/60 s it is 29 frames and the next lands on 0.5.
        while (engine::Runtime::Get().time() - start + dt < 0.5 - 1e-9) {
            Frame(dt);
            moved = moved || Shown() != glm::vec3(1, 2, 3);
        }
        EXPECT_TRUE(moved) << dt;
        Frame(dt);
        EXPECT_EQ(Shown(), glm::vec3(1, 2, 3)) << dt;
        EXPECT_EQ(driver.shakeOffset(), glm::vec3(0.0f)) << dt;
        // Finished impulses are also dropped from the list, not merely reduced to a zero offset.
        EXPECT_EQ(ImpulseSource::ActiveImpulseCount(), 0u) << dt;
    }
}

TEST_F(Impulses, AreFeltOnlyWithinTheirRadiusAndOutliveTheirSource) {
    ImpulseSource& source = MakeSource(1.0, 1.0f);
    source.SetRadius(4.0f);
    Frame(0.25);
    source.GenerateImpulseAt({1, 2, 13}, {0, -1, 0});  // 10 units away
    source.GenerateImpulseAt({1, 2, 6}, {0, -1, 0});   // 3 units away: a quarter of the strength
    // The source goes before any frame has applied its impulses, so they cannot depend on it for
    // duration, frequency or radius.
    engine::Destroy(source.sceneObject());
    Frame(0.25);
    // The impulse 10 units away adds nothing beyond the radius of 4. The one at 3 units keeps 1 -
    // 3/4 of its strength, and with the fade of 0.5625 after a quarter of the duration that makes
    // about -0.14.
    EXPECT_NEAR(driver.shakeOffset().y, -0.5625f * 0.25f, 1e-5f);
}

}  // namespace
