/*
 * Checks the retry and next buttons of the end panels and the hand that follows the pointer. The
 * template builders make each panel or overlay with just the parts it needs, and the rig shows
 * them. Pointer and button state is fed into Input and takes effect in the frames run afterwards,
 * which is how Tap makes a click. The hand's smoothing is tested twice: frame by frame through the
 * overlay, and directly through SmoothDamp with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Ui/GameDonePanel.h"
#include "game/Ui/GameOverPanel.h"
#include "game/Ui/HandOverlay.h"
#include "game/Ui/IngamePanel.h"
#include "game/Ui/MainPanel.h"
#include "game/UiRig.h"
#include "support/TestWorld.h"

namespace {

using engine::Delegate;

engine::Button& AddButton(engine::SceneObject& panel, const char* name, glm::vec2 at) {
    auto object = panel.CreateChild(name);
    auto& rt = object->AddComponent<engine::RectTransform>();
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta({300, 120});
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
}

// The member pointer says which field of T receives the button, so one builder serves panels whose
// button fields have different names.
template <class T>
engine::Template<T> PanelFab(engine::Ref<engine::Button> T::*button, const char* name, glm::vec2 at) {
    return engine::Template<T>(T::StaticClassName.data(), [=](engine::SceneObject& root) -> T& {
        auto& rt = root.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        auto& panel = root.AddComponent<T>();
        panel.*button = &AddButton(root, name, at);
        return panel;
    });
}

engine::Template<HandOverlay> HandFab() {
    return engine::Template<HandOverlay>("HandOverlay", [](engine::SceneObject& root) -> HandOverlay& {
        auto& overlay = root.AddComponent<HandOverlay>();
        auto hand = root.CreateChild("Hand");
        hand->CreateChild("Picture");
        overlay.hand = &hand->AddComponent<engine::Animator>();
        return overlay;
    });
}

struct Panels : ::testing::Test, testing_support::TestWorld {
    // The two buttons are 400 units apart and 120 high, so they do not overlap and a tap on one
    // cannot land on the other.
    testing_support::UiRig rig{{PanelFab(&GameOverPanel::retryButton, "RetryButton", {0, -200}),
                                PanelFab(&GameDonePanel::nextButton, "NextButton", {0, 200}), HandFab()}};

    // Layout is brought up to date first, since a panel just shown may not have been through a
    // frame and its rectangle is needed for the pointer. Press and release are fed in separate
    // frames so that both are seen.
    void Tap(const engine::Button& button) {
        engine::Canvas::UpdateAllLayouts();
        const glm::vec2 at = button.GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::Input::FeedPointer(at);
        engine::Input::FeedButton(true);
        Frames(1);
        engine::Input::FeedButton(false);
        Frames(1);
    }
};

}  // namespace

TEST_F(Panels, TheRetryAndNextEventsAreTheirButtonsClicks) {
    int retries = 0;
    int nexts = 0;
    engine::Ref<GameOverPanel> over = rig.ui->ShowPanel<GameOverPanel>();
    ASSERT_TRUE(over);
    over->OnRetryClicked().AddListener(Delegate<void()>::FromCallable([&] { ++retries; }));
    Tap(*over->retryButton);
    EXPECT_EQ(retries, 1);
    Tap(*over->retryButton);
    EXPECT_EQ(retries, 2) << "once per click";

    engine::Ref<GameDonePanel> done = rig.ui->ShowPanel<GameDonePanel>();
    ASSERT_TRUE(done);
    done->OnNextClicked().AddListener(Delegate<void()>::FromCallable([&] { ++nexts; }));
    Tap(*done->nextButton);
    // Showing the done panel has hidden this one. The tap still goes to the place where its button
    // was, and must count neither as retry nor as next.
    Tap(*over->retryButton);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(retries, 2) << "the hidden panel's button does not click";
}

TEST_F(Panels, TheHandGlidesFromTheCornerToThePointerWithoutPassingIt) {
    engine::Ref<HandOverlay> overlay = rig.ui->ShowOverlay<HandOverlay>();
    overlay->handSmoothTime = 0.25f;
    overlay->handMaxVelocity = 2000.0f;
    engine::Input::FeedPointer({300, 0});
    // Worked out by hand for 1/60 s frames: omega 8, x 2/15.
    const float expected[] = {2.387128f, 8.841693f, 18.312436f};
    for (float x : expected) {
        Frames(1);
        EXPECT_NEAR(overlay->CurrentHandPosition().x, x, 1e-3f);
        EXPECT_EQ(overlay->CurrentHandPosition().y, 0.0f);
        EXPECT_EQ(overlay->WantedHandPosition(), glm::vec3(300, 0, 0));
    }
    EXPECT_NEAR(overlay->HandVelocity().x, 643.8573f, 1e-2f);

    float last = overlay->CurrentHandPosition().x;
    // Two seconds are eight smoothing times, enough to settle within 0.01 without ever passing 300
    // or turning back.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float x = overlay->CurrentHandPosition().x;
        ASSERT_LE(x, 300.0f) << "frame " << i;
        ASSERT_GE(x, last);
        last = x;
    }
    EXPECT_NEAR(last, 300.0f, 1e-2f);

    // The hand stands where the UI camera sees the smoothed point on the canvas: the middle of the screen is
    // straight ahead of the camera.
    engine::Input::FeedPointer({540, 960});
    // With these settings one frame is enough. A time of 0 counts as 0.0001 s, so the limit is 1e7
    // × 0.0001 = 1000, just above the 990 or so from (300, 0) to (540, 960); a lower speed would
    // cut the move short.
    overlay->handSmoothTime = 0.0f;
    overlay->handMaxVelocity = 1e7f;
    Frames(1);
    const glm::vec3 hand = overlay->hand->transform().position();
    EXPECT_NEAR(glm::distance(hand, glm::vec3(0, 1000, testing_support::UiRig::kPlaneDistance)), 0.0f, 1e-2f);
}

TEST(HandSmoothing, StepsWorkedOutByHand) {
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float result, velocityAfter;
    };
    // First case traced: the step term is 4 × 100 × 0.1 = 40, the position 100 - 140 / 1.49184 =
    // 6.156 and the velocity 4 × 40 / 1.49184 = 107.25. The second case goes on from that position
    // and velocity.
    const Case cases[] = {
        // omega 4, x 0.4, k = 1 / 1.49184
        {"from rest", 0, 100, 0, 0.5f, 1000, 0.1f, 6.156156f, 107.250107f},
        {"under way", 6.156156f, 100, 107.250107f, 0.5f, 1000, 0.1f, 19.122446f, 143.782319f},
        // the change is cut to maxSpeed x smoothTime = 10
        {"speed limited", 0, 100, 0, 0.5f, 20, 0.1f, 0.615616f, 10.725011f},
        {"no speed", 0, 100, 0, 0.5f, 0, 0.1f, 0, 0},
        // headed past the target at speed: stops on it
        {"would overshoot", 90, 100, 500, 0.5f, 1000, 0.1f, 100, 0},
        // a smoothing time of 0 counts as 0.0001 s
        {"no smoothing time", 0, 100, 0, 0, 1e7f, 1.0f / 60, 99.996182f, 76.126344f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SmoothDamp reads the velocity from `v` and writes the new one back, so a caller has to
        // keep it between steps.
        glm::vec3 v(c.velocity, 0, 0);
        const glm::vec3 r = HandOverlay::SmoothDamp({c.current, 0, 0}, {c.target, 0, 0}, v, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(r.x, c.result, 1e-3f);
        EXPECT_NEAR(v.x, c.velocityAfter, 2e-2f);
        EXPECT_EQ(r.y, 0.0f);
    }
    // The limit applies to the length of the whole change, not per axis: a change cut to 5 moves half as far
    // as the speed-limited case, straight towards the target.
    glm::vec3 v(0.0f);
    const glm::vec3 r = HandOverlay::SmoothDamp({0, 0, 0}, {300, 400, 0}, v, 0.5f, 10, 0.1f);
    EXPECT_NEAR(r.x / r.y, 0.75f, 1e-5f);
    EXPECT_NEAR(glm::length(r), 0.3078078f, 1e-5f);
}

TEST_F(Panels, WithoutSpeedTheHandStaysAndPressedFollowsTheButtonEachFrame) {
    engine::Ref<HandOverlay> overlay = rig.ui->ShowOverlay<HandOverlay>();
    overlay->handSmoothTime = 0.1f;
    // A limit of 0 cuts the change to nothing, so the hand stays at the corner however far away
    // the pointer is.
    overlay->handMaxVelocity = 0.0f;
    engine::Input::FeedPointer({400, 700});
    Frames(5);
    EXPECT_EQ(overlay->CurrentHandPosition(), glm::vec3(0.0f));
    const engine::Animator& hand = *overlay->hand;
    EXPECT_FALSE(hand.GetBool("Pressed"));
    // GetBool alone cannot tell a value written as false from one that was not set.
    EXPECT_TRUE(hand.HasBool("Pressed")) << "written every frame";

    engine::Input::FeedButton(true);
    // Pressed has to hold for as long as the button is down, not just in the frame where it goes
    // down.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_TRUE(hand.GetBool("Pressed")) << "frame " << i;
    }
    engine::Input::FeedButton(false);
    Frames(1);
    EXPECT_FALSE(hand.GetBool("Pressed"));
}
