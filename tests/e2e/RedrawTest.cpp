#include <gtest/gtest.h>

#include <functional>

#include "e2e/EngineGame.h"
#include "engine/camera/Screen.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/render/Redraw.h"
#include "engine/render/ScreenDigest.h"
#include "support/DrawCounter.h"

using namespace e2e;

namespace {

// Two free bricks of one colour and a lorry. Played as level 2, past the tutorial hand of level 1.
struct StillLevel : ::testing::Test, EngineGame {
    void SetUp() override {
        scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("a", "red", {0, 0.25f, 0})}),
                                                 json::array({LaneEntry({{-3, 0, -6}})})));
        scratch.WriteLevel("02.json", LevelEntry(json::array({BrickEntry("a", "red", {0, 0.25f, 0}),
                                                              BrickEntry("b", "red", {3, 0.25f, 0})}),
                                                 json::array({LaneEntry({{-3, 0, -6}})})));
        scratch.WriteSave(2, 0);
        ASSERT_TRUE(Start());
        Step(3.0);  // the level's entrance settles
        testing_support::DrawCounter::Get().Start();
    }
    void TearDown() override { testing_support::DrawCounter::Get().Stop(); }

    // Runs one frame; true when it was drawn.
    bool Drawn() {
        const std::uint64_t before = engine::Redraw::framesDrawn();
        Frames(1);
        return engine::Redraw::framesDrawn() != before;
    }
};

}  // namespace

TEST_F(StillLevel, AStillSceneDrawsNoFrameAndAFlightDrawsEveryFrame) {
    Frames(1);  // the first counted frame draws: nothing was drawn before it
    int drawn = 0;
    for (int i = 0; i < 120; ++i) drawn += Drawn();
    EXPECT_EQ(drawn, 0) << "two seconds of a level nobody touches";

    Tap(BrickNamed("a"));
    // The snap-off tilts the brick and holds it until 0.2 s after the finger came down (those frames hold
    // still, and are not drawn); the 0.5 s flight then moves it in every frame.
    Frames(11);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(Drawn()) << "frame " << i << " of the flight";
    Step(3.0);
    drawn = 0;
    for (int i = 0; i < 60; ++i) drawn += Drawn();
    EXPECT_EQ(drawn, 0) << "once the brick has landed, the scene is still again";
}

// A tap on a still scene shows without delay: the first frame whose picture it changes is drawn, and that is the
// frame after the finger's at the latest (the snap-off's tween starts advancing there).
TEST_F(StillLevel, ATapOnAStillSceneIsDrawnInTheFirstFrameItChanges) {
    Frames(2);
    ASSERT_FALSE(Drawn());
    const std::uint64_t still = engine::ScreenDigest::Compute(false);
    const Brick& brick = BrickNamed("a");
    const glm::vec2 screen(engine::Camera::main()->WorldToScreenPoint(brick.transform().TransformPoint(
        brick.collider->center() + glm::vec3(0.0f, brick.collider->size().y / 2, 0.0f))));
    engine::Input::FeedFingerDown(0, screen);
    int shown = -1;
    for (int frame = 0; frame < 3 && shown < 0; ++frame) {
        if (frame == 1) engine::Input::FeedFingerUp(0, screen);
        const bool drawn = Drawn();
        if (engine::ScreenDigest::Compute(false) == still) continue;
        shown = frame;
        EXPECT_TRUE(drawn) << "the frame that first shows the tap";
    }
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 1);
}

// What changes the picture without moving anything is drawn too.
TEST_F(StillLevel, ChangesThatMoveNothingAreDrawn) {
    Frames(2);
    ASSERT_FALSE(Drawn());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the quality setting", [] { engine::RenderQuality::SetLevel(engine::RenderQuality::Level::Low); }},
        {"the screen's size", [] { engine::Screen::SetSize(600, 900); }},
        {"a brick's colour", [] { BrickNamed("b").GetComponentInChildren<engine::Renderer>()->material().SetColor({0, 1, 0, 1}); }},
        {"a label's text", [] {
             for (auto* text : engine::FindObjectsOfType<engine::Text>()) text->SetText(text->text() + "!");
         }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Drawn()) << c.what;
        Frames(30);
        EXPECT_FALSE(Drawn()) << "and then nothing, after " << c.what;
    }
}
