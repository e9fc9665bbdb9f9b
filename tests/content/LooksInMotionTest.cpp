#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/GameSetup.h"
#include "content/looks/LorrySway.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/Brick.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

// Looks only: a brick that lands on a lorry squashes on its bottom face and springs back, and the lorry's cab
// nods on its springs; both come back exactly to rest, and neither moves the brick, its lorry or the lorry's
// place on the screen (the golden game holds that for every state).
TEST(LooksInMotion, ALandingSquashesTheBrickAndNodsTheCabThenBothRestExactly) {
    testing_support::TestWorld world;
    engine::ProcessState::Reset();
    const fs::path save = fs::temp_directory_path() / ("brickhaul_looks_" + std::to_string(::getpid()) + ".json");
    fs::remove(save);
    content::GameOptions options;
    options.level = 1;
    options.savePath = save;
    content::StartGame(options);
    for (int i = 0; i < 600 && !content::GameReady(); ++i) world.Frames(1);
    ASSERT_TRUE(content::GameReady());
    Level* level = nullptr;
    for (LevelMode* mode : engine::FindObjectsOfType<LevelMode>()) level = mode->CurrentLevel().Get();
    ASSERT_NE(level, nullptr);
    world.Step(1.0);  // the first lorry has come to a stop

    Brick* brick = nullptr;
    for (const auto& b : level->PileBricks()) {
        if (b && b->Removable() && !brick) brick = b.Get();
    }
    ASSERT_NE(brick, nullptr);
    Lorry* lorry = level->Lanes().front()->GetLorrys().front().Get();
    ASSERT_NE(lorry, nullptr);
    const auto* sway = lorry->sceneObject().GetComponentInChildren<content::LorrySway>(true);
    ASSERT_NE(sway, nullptr);
    const engine::Transform& cab = sway->transform();
    const glm::quat cabRest = cab.localRotation();
    const glm::vec3 lorryAt = lorry->transform().position();
    const engine::Transform& visual = brick->GetComponentInChildren<engine::MeshRenderer>()->transform();

    brick->OnSelected(nullptr);
    float flattest = 1.0f, steepest = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 240; ++frame) {
        world.Frames(1);
        const engine::Transform* parent = brick->transform().parent();
        landed = landed || (parent && parent->sceneObject().name() == "Stack");
        if (!landed) continue;
        flattest = std::min(flattest, visual.localScale().y);
        steepest = std::max(steepest, glm::degrees(glm::angle(glm::inverse(cabRest) * cab.localRotation())));
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(flattest, 0.9f) << "the brick squashed as it landed";
    EXPECT_GT(steepest, 0.3f) << "the cab nodded";
    EXPECT_LE(steepest, content::LorrySway::kMaxDegrees + 1e-3f);
    // Settled: exactly at rest again, and nothing the rules place has moved.
    EXPECT_EQ(visual.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(visual.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(cab.localRotation(), cabRest);
    EXPECT_EQ(lorry->transform().position(), lorryAt);
    EXPECT_TRUE(world.Errors().empty());
    fs::remove(save);
}
