#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Components/CameraSystem.h"
#include "content/GameSetup.h"
#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/Screen.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sun.h"
#include "engine/ui/RectTransform.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"
#include "game/Ui/CurrencyCounterOverlay.h"
#include "support/Files.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// A world point the player must see, and what it belongs to.
struct Point {
    std::string what;
    glm::vec3 world;
};

std::array<glm::vec3, 8> Corners(const glm::vec3& min, const glm::vec3& max) {
    return {glm::vec3(min.x, min.y, min.z), glm::vec3(max.x, min.y, min.z), glm::vec3(min.x, max.y, min.z),
            glm::vec3(max.x, max.y, min.z), glm::vec3(min.x, min.y, max.z), glm::vec3(max.x, min.y, max.z),
            glm::vec3(min.x, max.y, max.z), glm::vec3(max.x, max.y, max.z)};
}

// The corners of a box collider, where it now lies and turns.
void AddCollider(std::vector<Point>& out, const std::string& what, const engine::BoxCollider& box) {
    const glm::vec3 half = box.size() * 0.5f;
    for (const glm::vec3& c : Corners(box.center() - half, box.center() + half)) {
        out.push_back({what, box.transform().TransformPoint(c)});
    }
}

// The corners of the local bounds of every mesh the lorry draws.
void AddLorry(std::vector<Point>& out, const std::string& what, Lorry& lorry) {
    const auto renderers = lorry.sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    for (const engine::MeshRenderer* renderer : renderers) {
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const auto& bounds = filter->sharedMesh()->bounds();
        for (const glm::vec3& c : Corners(bounds.min(), bounds.max())) {
            out.push_back({what + " " + renderer->sceneObject().name(), renderer->transform().TransformPoint(c)});
        }
    }
}

struct LevelFraming : ::testing::TestWithParam<glm::ivec2>, testing_support::TestWorld {
    testing_support::ScratchFolder folder;
    fs::path save = folder.path() / "savegame.json";

    // Starts the game afresh at level `number` on the screen of the test; false when it did not come up.
    bool Start(int number) {
        engine::ProcessState::Reset();
        fs::remove(save);
        content::GameOptions options;
        options.level = number;
        options.savePath = save;
        options.screenWidth = GetParam().x;
        options.screenHeight = GetParam().y;
        content::StartGame(options);
        for (int i = 0; i < 600 && !content::GameReady(); ++i) Frames(1);
        return content::GameReady();
    }

    static Level* CurrentLevel() {
        const auto modes = engine::FindObjectsOfType<LevelMode>();
        return modes.empty() ? nullptr : modes.front()->CurrentLevel().Get();
    }

    // Cuts to the camera and checks every point lies on the screen, in front of the camera and below the
    // coin counter, and that together they fill the screen: 80% of its width in portrait, of its height in
    // landscape.
    void ExpectFramed(const std::string& cameraName, const std::vector<Point>& points) {
        SCOPED_TRACE(cameraName);
        const auto systems = engine::FindObjectsOfType<Torvin::Base::CameraSystem>();
        ASSERT_EQ(systems.size(), 1u);
        systems.front()->CutTo(cameraName);
        Frames(1);
        ASSERT_EQ(engine::CameraDriver::First()->liveCameraName(), cameraName);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);

        const auto overlays = engine::FindObjectsOfType<CurrencyCounterOverlay>();
        ASSERT_EQ(overlays.size(), 1u);
        const auto* counter = overlays.front()->counter->GetComponent<engine::RectTransform>();
        const float counterBottom = counter->ScreenRect().yMin();
        const glm::vec2 screen = engine::Screen::size();
        ASSERT_GT(counterBottom, screen.y / 2) << "the counter sits at the top";

        glm::vec2 min(1e30f), max(-1e30f);
        for (const Point& p : points) {
            const glm::vec3 s = camera->WorldToScreenPoint(p.world);
            min = glm::min(min, glm::vec2(s));
            max = glm::max(max, glm::vec2(s));
            const bool seen = s.z > camera->nearClipPlane() && s.x >= 0.0f && s.x <= screen.x && s.y >= 0.0f &&
                              s.y < counterBottom;
            EXPECT_TRUE(seen) << p.what << " at (" << p.world.x << ", " << p.world.y << ", " << p.world.z
                              << ") is seen at (" << s.x << ", " << s.y << ") depth " << s.z << "; the screen is "
                              << screen.x << "x" << screen.y << ", the counter's bottom at " << counterBottom;
        }
        const bool portrait = screen.y >= screen.x;
        const float filled = portrait ? (max.x - min.x) / screen.x : (max.y - min.y) / screen.y;
        EXPECT_GE(filled, 0.8f) << "the level spans " << min.x << ".." << max.x << " x " << min.y << ".." << max.y;
    }
};

}  // namespace

// Every shipped level, at the start: its pile, its lorries and its buy objects are in view of the first
// camera, and once a second lane opens, the camera that frames two lanes shows them all.
TEST_P(LevelFraming, EveryShippedLevelFitsItsCameras) {
    const std::vector<content::LevelData> levels = content::LoadLevelFolder(content::ShippedLevelsFolder());
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1) + " (" + levels[i].file + ")");
        ASSERT_TRUE(Start(static_cast<int>(i) + 1));
        Level* level = CurrentLevel();
        ASSERT_NE(level, nullptr);

        std::vector<Point> atStart, later;
        for (const auto& brick : level->PileBricks()) {
            if (brick) AddCollider(atStart, "brick " + brick->sceneObject().name(), *brick->collider);
        }
        EXPECT_EQ(level->PileBricks().size(), levels[i].bricks.size());
        for (std::size_t k = 0; k < level->Lanes().size(); ++k) {
            const auto& lane = level->Lanes()[k];
            // A lane that is not open yet, with its lorries still waiting, shows up with the second camera.
            for (Lorry* lorry : lane->sceneObject().GetComponentsInChildren<Lorry>(true)) {
                AddLorry(lane->sceneObject().activeInHierarchy() ? atStart : later,
                         "lane " + std::to_string(k + 1) + " lorry", *lorry);
            }
        }
        for (const BuyLorry* buy : level->sceneObject().GetComponentsInChildren<BuyLorry>(true)) {
            AddCollider(atStart, "buy object", *buy->GetComponent<engine::BoxCollider>());
        }

        ExpectFramed("OneLorryCam", atStart);
        if (levels[i].lanes.size() >= 2) {
            later.insert(later.end(), atStart.begin(), atStart.end());
            ExpectFramed("TwoLorryCam", later);
        }
    }
}

// The sun's shadow map holds every shipped level at every screen: each brick, lorry and buy object, a brick
// lifted as high as a flight takes it, and where each of their shadows falls on the yard.
TEST_P(LevelFraming, EveryShippedLevelsShadowsFallInsideTheSunsMap) {
    const std::vector<content::LevelData> levels = content::LoadLevelFolder(content::ShippedLevelsFolder());
    ASSERT_FALSE(levels.empty());
    const glm::vec3 sun = engine::Sun::Direction();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1) + " (" + levels[i].file + ")");
        ASSERT_TRUE(Start(static_cast<int>(i) + 1));
        Level* level = CurrentLevel();
        ASSERT_NE(level, nullptr);
        const std::optional<engine::Bounds> area = engine::Sun::shadowArea();
        ASSERT_TRUE(area.has_value()) << "the level fitted no shadow map";
        const glm::mat4 map = engine::Sun::ShadowViewProjection(*area);

        std::vector<Point> casters;
        for (const auto& brick : level->PileBricks()) {
            if (!brick) continue;
            AddCollider(casters, "brick " + brick->sceneObject().name(), *brick->collider);
            // The snap-off lifts a brick 3 units before it flies on down to its lorry.
            const std::size_t corners = casters.size();
            for (std::size_t k = corners - 8; k < corners; ++k) {
                casters.push_back({casters[k].what + " lifted", casters[k].world + glm::vec3(0.0f, 3.0f, 0.0f)});
            }
        }
        for (Lorry* lorry : level->sceneObject().GetComponentsInChildren<Lorry>(true)) AddLorry(casters, "lorry", *lorry);
        for (const BuyLorry* buy : level->sceneObject().GetComponentsInChildren<BuyLorry>(true)) {
            AddCollider(casters, "buy object", *buy->GetComponent<engine::BoxCollider>());
        }
        ASSERT_FALSE(casters.empty());
        for (const Point& p : casters) {
            const glm::vec3 onYard = p.world + sun * (std::max(p.world.y, 0.0f) / -sun.y);
            for (const glm::vec3& q : {p.world, onYard}) {
                const glm::vec4 clip = map * glm::vec4(q, 1.0f);
                const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(ndc), glm::vec3(1.0f))))
                    << p.what << ": (" << q.x << ", " << q.y << ", " << q.z << ") lies at (" << ndc.x << ", " << ndc.y
                    << ", " << ndc.z << ") in the map";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelFraming,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1536, 2048), glm::ivec2(1920, 1080),
                                           glm::ivec2(2048, 1536)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });
