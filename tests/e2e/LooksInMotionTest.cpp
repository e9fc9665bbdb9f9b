#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "content/looks/LorrySway.h"
#include "e2e/EngineGame.h"
#include "engine/render/MeshRenderer.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"

using namespace e2e;

// Looks only: a brick that lands on a lorry squashes on its bottom face and springs back, and the lorry's cab
// nods on its springs; both come back exactly to rest, and neither moves the brick's lorry (the golden game
// holds every pose and screen box of `state` as before).
TEST(LooksInMotion, ALandingSquashesTheBrickAndNodsTheCabThenBothRestExactly) {
    EngineGame game;
    game.scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0})}),
                                                  json::array({LaneEntry({{-3, 0, -6}})})));
    ASSERT_TRUE(game.Start());
    game.Step(1.0);  // the lorry has come to a stop
    Brick& brick = EngineGame::BrickNamed("r1");
    Lorry* lorry = EngineGame::CurrentLevel().Lanes().front()->GetLorrys().front().Get();
    ASSERT_NE(lorry, nullptr);
    const auto* sway = lorry->sceneObject().GetComponentInChildren<content::LorrySway>(true);
    ASSERT_NE(sway, nullptr);
    const engine::Transform& cab = sway->transform();
    const glm::quat cabRest = cab.localRotation();
    const glm::vec3 lorryAt = lorry->transform().position();
    const engine::Transform& visual = brick.GetComponentInChildren<engine::MeshRenderer>()->transform();

    game.Tap(brick);
    float flattest = 1.0f, steepest = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 240; ++frame) {
        game.Frames(1);
        const engine::Transform* parent = brick.transform().parent();
        landed = landed || (parent && parent->sceneObject().name() == "Stack");
        if (!landed) continue;
        flattest = std::min(flattest, visual.localScale().y);
        steepest = std::max(steepest, glm::degrees(glm::angle(glm::inverse(cabRest) * cab.localRotation())));
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(flattest, 0.9f) << "the brick squashed as it landed";
    EXPECT_GT(steepest, 0.3f) << "the cab nodded";
    EXPECT_LE(steepest, content::LorrySway::kMaxDegrees + 1e-3f);
    // Settled: exactly at rest again, and the lorry where the rules put it.
    EXPECT_EQ(visual.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(visual.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(cab.localRotation(), cabRest);
    EXPECT_EQ(lorry->transform().position(), lorryAt);
    EXPECT_TRUE(game.Errors().empty());
}
