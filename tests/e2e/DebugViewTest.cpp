/*
 * Checks which lines the debug view draws, in a game that runs inside the test process. The
 * fixture builds a small known pile, takes the expected number of collider lines from the scene
 * itself, and tells blocked casts from free ones by line colour. The first test calls the drawing
 * function with a screen point, clearing the shared line list before each call; the second
 * installs the view behind a switch and lets whole frames draw it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/DebugView.h"
#include "e2e/EngineGame.h"
#include "engine/debug/Debug.h"
#include "engine/physics/BoxCollider.h"

using namespace e2e;

namespace {

// Count compares colours exactly, so both constants must equal the view's own values to the last
// digit.
constexpr glm::vec4 kRed{1.0f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kGreen{0.2f, 0.95f, 0.3f, 1.0f};

struct DebugView : ::testing::Test, EngineGame {
    void SetUp() override {
        // "top" lies on the right end of "base": base's upward cast is blocked, its four sides are free.
        scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("base", "red", {0, 0.25f, 0}, {3, 0.5f, 1}),
                                                              BrickEntry("top", "red", {1, 0.75f, 0}),
                                                              BrickEntry("side", "blue", {4, 0.25f, 0})}),
                                                 json::array({LaneEntry({{-3, 0, -6}})})));
        ASSERT_TRUE(Start());
        Frames(2);
    }
    static glm::vec2 Over(const Brick& brick) {
        const glm::vec3 top = brick.transform().TransformPoint(brick.collider->center() +
                                                               glm::vec3(0.0f, brick.collider->size().y / 2, 0.0f));
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(top));
    }
    // A box has 12 edges, each drawn as one line. Counting enabled colliders at the time of the
    // call keeps the expectation right for colliders that are not bricks.
    static std::size_t ColliderLines() {
        const auto colliders = engine::FindObjectsOfType<engine::BoxCollider>();
        return 12 * static_cast<std::size_t>(std::count_if(colliders.begin(), colliders.end(),
                                                           [](auto* c) { return c->enabled(); }));
    }
    static long Count(const glm::vec4& color) {
        const auto& lines = engine::Debug::Lines();
        return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.color == color; });
    }
};

TEST_F(DebugView, ShowsEveryColliderAndTheCastsOfTheBrickUnderThePointer) {
    ASSERT_GT(ColliderLines(), 3u * 12u) << "the bricks' colliders at least";

    engine::Debug::ClearLines();
    brickhaul::DrawDebugView(Over(BrickNamed("base")));
    // Five casts, up and to the four sides, of 32 lines each: 160 on top of the collider lines.
    EXPECT_EQ(engine::Debug::Lines().size(), ColliderLines() + 5 * 32);
    EXPECT_EQ(Count(kRed), 32) << "the upward cast, blocked by top";
    EXPECT_EQ(Count(kGreen), 4 * 32) << "the four free sides";

    engine::Debug::ClearLines();
    brickhaul::DrawDebugView(Over(BrickNamed("side")));
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_EQ(Count(kGreen), 5 * 32);

    engine::Debug::ClearLines();
    brickhaul::DrawDebugView({1.0f, 1.0f});  // a corner of the screen: no brick there
    EXPECT_EQ(engine::Debug::Lines().size(), ColliderLines());
}

TEST_F(DebugView, DrawsInEachFrameOnlyWhileSwitchedOn) {
    bool shown = false;
    brickhaul::InstallDebugView([&] { return shown; });
    engine::Input::FeedPointer(Over(BrickNamed("base")));
    Frames(1);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    shown = true;
    Frames(1);
    EXPECT_EQ(engine::Debug::Lines().size(), ColliderLines() + 5 * 32);
    Frames(1);
    EXPECT_EQ(engine::Debug::Lines().size(), ColliderLines() + 5 * 32) << "a frame's lines last that frame only";
    shown = false;
    Frames(1);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    // The installed lambda holds a reference to the local `shown`, so it must be replaced before
    // this body returns.
    brickhaul::InstallDebugView({});
}

}  // namespace
