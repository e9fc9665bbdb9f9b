/*
 * Feeds finger, mouse and key events into Input and checks what a frame makes of them: button
 * clicks, finger-down events for the world, and pressed, held and released states. Events are fed
 * first, Step then runs a frame, and the assertions read the outcome. The fixture's listeners turn
 * clicks into counters and world finger-downs into a list, so a test can also show that nothing
 * was raised. The key test needs no canvas and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycast.h"

namespace {

using engine::Button;
using engine::Input;

void Step() { engine::Runtime::Get().Frame(1.0 / 60); }

// A screen with two overlapping buttons on a 1080x1920 overlay canvas: `back` spans x 100..500, `front`
// (drawn later, so on top) x 400..800, both y 100..300. Counts clicks and world finger-downs.
class InputTest : public ::testing::Test {
protected:
    // The order of the two MakeButton calls matters: `front` is created second under the same
    // canvas, which puts it on top where both span x 400..500.
    void SetUp() override {
        canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        back = &MakeButton(*canvasObject, "Back", {100, 100}, {400, 200});
        front = &MakeButton(*canvasObject, "Front", {400, 100}, {400, 200});
        back->onClick().AddListener(Counter(backClicks));
        front->onClick().AddListener(Counter(frontClicks));
        Input::onFingerDown().AddListener(engine::Delegate<void(const engine::Finger&)>::FromCallable(
            [this](const engine::Finger& f) { worldDowns.push_back(f); }));
    }

    // With anchors and pivot all at (0, 0), the anchored position is the rectangle's minimum
    // corner and the size delta its full size: {100, 100} with {400, 200} spans x 100..500, y
    // 100..300. The tap positions in the tests rely on this.
    static Button& MakeButton(engine::SceneObject& parent, const char* name, glm::vec2 min, glm::vec2 size) {
        auto object = parent.CreateChild(name);
        auto& rt = object->AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(min);
        object->AddComponent<engine::Image>();
        return object->AddComponent<Button>();
    }

    // The delegate holds a reference to `count`, so the counter must outlive any click that can
    // still be raised.
    static engine::Delegate<void()> Counter(int& count) {
        return engine::Delegate<void()>::FromCallable([&count] { ++count; });
    }

    // The frame between down and up makes press and release arrive in separate frames. `down` and
    // `up` may differ, which is how tests drag a finger off a button.
    void Tap(glm::vec2 down, glm::vec2 up, int finger = 1) {
        Input::FeedFingerDown(finger, down);
        Step();
        Input::FeedFingerUp(finger, up);
        Step();
    }

    engine::Ref<engine::SceneObject> canvasObject;
    // Plain pointers into the canvas's children; they don't keep the buttons alive.
    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
    std::vector<engine::Finger> worldDowns;
};

TEST_F(InputTest, DownAndUpOnTheSameTopmostButtonClicksItOnce) {
    Tap({450, 200}, {700, 150});  // the overlap belongs to the front button; moving inside it is fine
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(backClicks, 1);
    // A frame without new events must not repeat the earlier clicks.
    Step();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // Down and up between two frames still makes one click.
    Input::FeedFingerDown(2, {600, 200});
    Input::FeedFingerUp(2, {600, 200});
    Step();
    EXPECT_EQ(frontClicks, 2);
}

TEST_F(InputTest, ATapThatEndsElsewhereDoesNotClick) {
    struct Case {
        const char* name;
        glm::vec2 down, up;
    };
    const Case cases[] = {
        {"down on one button, up on the other", {200, 200}, {700, 200}},
        {"down on a button, up on empty screen", {700, 200}, {700, 900}},
        {"down on empty screen, up on a button", {700, 900}, {700, 200}},
        {"down on the back button, up where the front one covers it", {300, 200}, {450, 200}},
    };
    // The counters run on through all cases, so one false click also fails the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(c.down, c.up);
        EXPECT_EQ(backClicks + frontClicks, 0);
    }
}

TEST_F(InputTest, AFingerThatStartsOverTheUiNeverReachesTheWorld) {
    Tap({450, 200}, {450, 900});
    EXPECT_TRUE(worldDowns.empty());
    // Not even when the button cannot click or the finger ends on the world.
    front->SetInteractable(false);
    Tap({450, 200}, {450, 200});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_TRUE(worldDowns.empty());

    // Finger 3 lands on empty screen, well above the buttons' top at y 300, while finger 4 lands
    // on `back`. Both go down in the same frame, yet only finger 3 may be reported.
    Input::FeedFingerDown(3, {540, 1200});
    Input::FeedFingerDown(4, {200, 200});
    Step();
    ASSERT_EQ(worldDowns.size(), 1u);
    EXPECT_EQ(worldDowns[0].index, 3);
    EXPECT_EQ(worldDowns[0].screenPosition, glm::vec2(540, 1200));
    EXPECT_FALSE(worldDowns[0].startedOverUi);
    Step();
    EXPECT_EQ(worldDowns.size(), 1u);  // raised once, when the finger goes down
}

TEST_F(InputTest, WhatCountsAsTheTopmostElement) {
    // A label on a button presses the button; an image catches the finger but clicks nothing.
    auto label = front->sceneObject().CreateChild("Label");
    auto& labelRect = label->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the label over the whole button,
    // so the tap at (700, 200) meets the label first.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    label->AddComponent<engine::Text>().SetText("Retry");
    Tap({700, 200}, {700, 200});
    EXPECT_EQ(frontClicks, 1);

    auto cover = canvasObject->CreateChild("Cover");
    auto& coverRect = cover->AddComponent<engine::RectTransform>();
    coverRect.SetAnchors({0, 0}, {1, 1});
    coverRect.SetSizeDelta({0, 0});
    auto& coverImage = cover->AddComponent<engine::Image>();
    Tap({700, 200}, {700, 200});
    Tap({540, 1200}, {540, 1200});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_TRUE(worldDowns.empty());
    // The cover was added to the canvas after both buttons, so it lies above them.
    EXPECT_EQ(engine::UiRaycast::TopmostAt({700, 200}), cover.Get());

    // Without a raycast target the cover is transparent to fingers; hidden buttons catch nothing.
    coverImage.SetRaycastTarget(false);
    // With `front` hidden, (700, 200) is outside `back`, which ends at x 500, and the tap reaches
    // the world. (450, 200) is still inside `back`.
    front->sceneObject().SetActive(false);
    Tap({700, 200}, {700, 200});
    EXPECT_EQ(frontClicks, 1);
    ASSERT_EQ(worldDowns.size(), 1u);
    EXPECT_EQ(engine::UiRaycast::ButtonAt({450, 200}), back);
}

TEST_F(InputTest, AHigherCanvasIsOnTop) {
    auto overlay = engine::SceneObject::Create("Overlay");
    overlay->AddComponent<engine::Canvas>().SetSortingOrder(1);
    int overlayClicks = 0;
    // Spans x 0..1080, y 0..400 and so covers both fixture buttons; the sorting order alone
    // decides who gets the tap at (200, 200).
    MakeButton(*overlay, "OverlayButton", {0, 0}, {1080, 400}).onClick().AddListener(Counter(overlayClicks));
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(backClicks, 0);
    overlay->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(backClicks, 1);
}

TEST_F(InputTest, APressedButtonThatGoesAwayDoesNotClick) {
    Input::FeedFingerDown(1, {700, 200});
    Step();
    // Disabled between press and release: the press alone must not secure the click.
    front->SetInteractable(false);
    Input::FeedFingerUp(1, {700, 200});
    Step();
    // Enabled again so that the second round tests destruction only, not a button that is still
    // disabled.
    front->SetInteractable(true);
    Input::FeedFingerDown(1, {700, 200});
    Step();
    // `front` must not be used from here on. The count checked below lives in the fixture, not in
    // the button.
    engine::Destroy(front->sceneObject());
    Input::FeedFingerUp(1, {700, 200});
    Step();
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(InputTest, ThePrimaryButtonIsFingerZeroAtThePointer) {
    // FeedButton carries no position, so the pointer is fed first; the press then starts at (540,
    // 1500).
    Input::FeedPointer({540, 1500});
    Input::FeedButton(true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown());
    EXPECT_TRUE(Input::GetButton());
    ASSERT_EQ(worldDowns.size(), 1u);
    EXPECT_EQ(worldDowns[0].index, 0);
    EXPECT_EQ(worldDowns[0].screenPosition, glm::vec2(540, 1500));

    Input::FeedPointer({600, 1400});
    Step();
    EXPECT_FALSE(Input::GetButtonDown());
    EXPECT_TRUE(Input::GetButton());
    // Moving while held updates the current position but leaves the start where the press began.
    EXPECT_EQ(Input::GetFinger(0)->screenPosition, glm::vec2(600, 1400));
    EXPECT_EQ(Input::GetFinger(0)->startScreenPosition, glm::vec2(540, 1500));

    Input::FeedButton(false);
    Step();
    EXPECT_TRUE(Input::GetButtonUp());
    EXPECT_FALSE(Input::GetButton());
    // The release shows for one frame. After the next, finger 0 is gone and GetFinger gives null,
    // while the pointer keeps its last position.
    Step();
    EXPECT_FALSE(Input::GetButtonUp());
    EXPECT_EQ(Input::GetFinger(0), nullptr);
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(600, 1400));

    // Clicking a button with the mouse.
    Input::FeedPointer({700, 200});
    Input::FeedButton(true);
    // Press and release are fed before a single frame, which must still give one click.
    Input::FeedButton(false);
    Step();
    EXPECT_EQ(frontClicks, 1);
}

TEST(Input, KeysAreDownHeldAndUpFrameByFrame) {
    using engine::KeyCode;
    // Returns {down, held, up} for the key, as of the last frame run.
    auto state = [](KeyCode k) {
        return std::vector<bool>{Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)};
    };
    Input::FeedKey(KeyCode::Space, true);
    EXPECT_EQ(state(KeyCode::Space), (std::vector<bool>{false, false, false}));  // only after the input step
    Step();
    EXPECT_EQ(state(KeyCode::Space), (std::vector<bool>{true, true, false}));
    Input::FeedKey(KeyCode::Space, true);  // auto-repeat is no new press
    Step();
    EXPECT_EQ(state(KeyCode::Space), (std::vector<bool>{false, true, false}));
    Input::FeedKey(KeyCode::Space, false);
    Step();
    EXPECT_EQ(state(KeyCode::Space), (std::vector<bool>{false, false, true}));
    Step();
    EXPECT_EQ(state(KeyCode::Space), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));

    Input::FeedKey(KeyCode::A, true);
    Input::FeedKey(KeyCode::A, false);
    Step();
    // Pressed and released within one frame: both edges show, but the key doesn't count as held.
    EXPECT_EQ(state(KeyCode::A), (std::vector<bool>{true, false, true}));
}

}  // namespace
