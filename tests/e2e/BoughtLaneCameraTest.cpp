/*
 * Buys a second lane in the running game and follows the camera driver through the change of view.
 * The live camera's name switches with the purchase, while the view itself is still travelling.
 * The start pose and the first weight are therefore read before the frames they are compared with.
 */
#include <gtest/gtest.h>

#include "e2e/EngineGame.h"
#include "engine/camera/CameraDriver.h"
#include "engine/physics/BoxCollider.h"
#include "game/BuyLorry.h"

using namespace e2e;

namespace {
struct BoughtLaneCamera : ::testing::Test, EngineGame {};
}  // namespace

TEST_F(BoughtLaneCamera, BuyingBlendsTheViewToTwoLorryCamInsteadOfCutting) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})}),
                                             json::array({{{"pos", {3, 0, -9}}, {"price", 25}}})));
    scratch.WriteSave(1, 30);
    ASSERT_TRUE(Start());
    engine::CameraDriver& driver = *engine::CameraDriver::First();
    ASSERT_EQ(driver.liveCameraName(), "OneLorryCam");
    const glm::vec3 startPose = engine::Camera::main()->transform().position();

    BuyLorry& buy = *CurrentLevel().sceneObject().GetComponentInChildren<BuyLorry>();
    TapAt(buy.GetComponent<engine::BoxCollider>()->bounds().center);
    ASSERT_FALSE(buy.sceneObject().activeSelf()) << "the tap bought the lane";
    EXPECT_EQ(driver.liveCameraName(), "TwoLorryCam");
    ASSERT_TRUE(driver.IsBlending());
    // A weight strictly between 0 and 1 means the view has left the old camera but not yet reached
    // the new one.
    const double early = driver.blendWeight();
    EXPECT_GT(early, 0.0);
    EXPECT_LT(early, 1.0);
    EXPECT_NE(engine::Camera::main()->transform().position(), startPose) << "the view is on its way";

    Frames(1);
    EXPECT_GT(driver.blendWeight(), early);
    // The cap of 600 frames turns a blend that never ends into a failed check below instead of a
    // hang.
    for (int i = 0; i < 600 && driver.IsBlending(); ++i) Frames(1);
    EXPECT_FALSE(driver.IsBlending());
    EXPECT_EQ(driver.liveCameraName(), "TwoLorryCam");
}
