#include <gtest/gtest.h>

#include "base/Ui/UiManager.h"
#include "e2e/EngineGame.h"
#include "engine/camera/Camera.h"
#include "game/Ui/HandOverlay.h"

using namespace e2e;

namespace {

struct TutorialHand : ::testing::Test, EngineGame {
    // Whether the hand is sent into the brick's box on the screen.
    static bool PointsAt(const Brick& brick) {
        glm::vec2 min(1e30f), max(-1e30f);
        const glm::vec3 half = brick.collider->size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
            const glm::vec2 s(engine::Camera::main()->WorldToScreenPoint(
                brick.transform().TransformPoint(brick.collider->center() + corner)));
            min = glm::min(min, s);
            max = glm::max(max, s);
        }
        const glm::vec2 at = Wanted();
        return at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y;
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
    EXPECT_TRUE(PointsAt(BrickNamed("r2"))) << "r1 is covered";
    BrickNamed("r3").OnSelected(nullptr);  // as the sim's own tap does it, past the input
    Frames(2);
    EXPECT_TRUE(PointsAt(BrickNamed("r2"))) << "taking a later brick keeps the hand";
    BrickNamed("r2").OnSelected(nullptr);
    Frames(90);
    ASSERT_TRUE(BrickNamed("r1").Removable());
    EXPECT_TRUE(PointsAt(BrickNamed("r1"))) << "the freed brick is the first of the pile";
}
