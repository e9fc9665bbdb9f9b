#include <gtest/gtest.h>

#include "base/Ui/UiManager.h"
#include "e2e/EngineGame.h"
#include "engine/camera/Camera.h"
#include "game/Ui/HandOverlay.h"

using namespace e2e;

namespace {

struct TutorialHand : ::testing::Test, EngineGame {
    // Where the hand is sent: the top of the brick on the screen.
    static glm::vec2 TopOnScreen(const Brick& brick) {
        const glm::vec3 top = brick.transform().TransformPoint(brick.collider->center() +
                                                               glm::vec3(0.0f, brick.collider->size().y / 2, 0.0f));
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(top));
    }
    static glm::vec2 Wanted() {
        return glm::vec2(Torvin::Base::UiManager::Instance()->GetOverlay<HandOverlay>()->WantedHandPosition());
    }
};

}  // namespace

// The hand looks for the first free brick again whenever the pile changes, not only at the start: a brick
// taken without a finger (so the hand stays) sends it to the next free one, and a brick freed earlier in the
// pile takes it back there.
TEST_F(TutorialHand, FollowsTheFirstFreeBrickAsThePileChanges) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0}), BrickEntry("r2", "red", {0, 0.75f, 0}),
                                               BrickEntry("r3", "red", {3, 0.25f, 0})}),
                                  json::array({LaneEntry({{-3, 0, -6}})})));
    ASSERT_TRUE(Start());
    Frames(30);
    EXPECT_EQ(Wanted(), TopOnScreen(BrickNamed("r2"))) << "r1 is covered";
    BrickNamed("r3").OnSelected(nullptr);  // as the sim's own tap does it, past the input
    Frames(2);
    EXPECT_EQ(Wanted(), TopOnScreen(BrickNamed("r2"))) << "taking a later brick keeps the hand";
    BrickNamed("r2").OnSelected(nullptr);
    Frames(90);
    ASSERT_TRUE(BrickNamed("r1").Removable());
    EXPECT_EQ(Wanted(), TopOnScreen(BrickNamed("r1"))) << "the landing freed the first brick of the pile";
}
