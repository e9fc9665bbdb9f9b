/*
 * Checks the coin counter and its overlay: the label text, how a count starts, grows and ends, and
 * where a world point falls on the UI canvas. OverlayFab builds the overlay template, a UiRig
 * shows it, and the fixture records the start and done events in order in `calls`. A count runs
 * from BeginCount through CountHits to EndCount, and the label follows the hits until the end sets
 * it to the announced total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Delegate.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/Ui/CurrencyCounter.h"
#include "game/Ui/CurrencyCounterOverlay.h"
#include "support/TestWorld.h"
#include "game/UiRig.h"

namespace {

using engine::Delegate;

// The overlay with its counter and label; `wire` may add template-wired listeners to the counter.
engine::Template<CurrencyCounterOverlay> OverlayFab(std::function<void(CurrencyCounter&)> wire = {}) {
    // `wire` is copied into the builder, which therefore does not depend on the parameter of a
    // function that has returned. It is called last, when the counter already has its label and
    // the overlay its counter.
    return engine::Template<CurrencyCounterOverlay>(
        "CurrencyCounterOverlay", [wire](engine::SceneObject& root) -> CurrencyCounterOverlay& {
            auto& overlay = root.AddComponent<CurrencyCounterOverlay>();
            auto counterObject = root.CreateChild("CoinCounter");
            auto& counter = counterObject->AddComponent<CurrencyCounter>();
            counter.text = &counterObject->AddComponent<engine::Text>();
            overlay.counter = &counter;
            if (wire) wire(counter);
            return overlay;
        });
}

// The order of the members matters: the overlay is shown by the rig, and `counter` is a reference
// into that overlay.
struct Counter : ::testing::Test, testing_support::TestWorld {
    testing_support::UiRig rig{{OverlayFab()}};
    engine::Ref<CurrencyCounterOverlay> overlay = rig.ui->ShowOverlay<CurrencyCounterOverlay>();
    CurrencyCounter& counter = *overlay->counter;
    std::vector<std::string> calls;

    // The listeners go on the shown counter, not on the template, because listeners wired on the
    // template are dropped when the overlay is created.
    Counter() {
        counter.OnCountStart.AddListener(Delegate<void()>::FromCallable([this] { calls.push_back("start"); }));
        counter.OnCountDone.AddListener(Delegate<void()>::FromCallable([this] { calls.push_back("done"); }));
    }
    std::string Label() const { return counter.text->text(); }
};

}  // namespace

TEST_F(Counter, TheLabelShowsThePlainNumber) {
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int. Large
    // values get no digit grouping.
    for (const auto& [value, label] : std::vector<std::pair<int, std::string>>{
             {0, "0"}, {5, "5"}, {-20, "-20"}, {1234567, "1234567"}, {-2147483647 - 1, "-2147483648"}}) {
        overlay->SetCount(value);
        EXPECT_EQ(Label(), label);
        EXPECT_EQ(counter.CachedCoins(), value);
    }
}

TEST_F(Counter, HitsRaiseTheDisplayAndTheEndShowsTheLatestTotalWhateverMissed) {
    overlay->SetCount(10);
    // Announcing 15 leaves the label at 10. The hits then move it: one hit of 1 and two of 1 make
    // 13, and one hit of 2 makes 15.
    counter.BeginCount(15);
    EXPECT_TRUE(counter.IsCounting());
    counter.CountHits(1, 1);
    counter.CountHits(2, 1);
    EXPECT_EQ(Label(), "13");
    // A second reward while the first is under way joins the count and names the new total.
    counter.BeginCount(21);
    counter.CountHits(1, 2);
    EXPECT_EQ(Label(), "15");
    EXPECT_EQ(counter.TotalAfterReward(), 21);
    // The hits added only 5 of the 11 coins; the end closes the gap by showing the announced
    // total, so missed hits cannot leave a wrong label.
    counter.EndCount();
    EXPECT_EQ(Label(), "21");
    EXPECT_FALSE(counter.IsCounting());
    // One start and one done: the second BeginCount joined the running count and raised no event.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "done"}));

    counter.BeginCount(30);
    EXPECT_EQ(calls.back(), "start") << "a new count after the end starts again";
}

TEST(CounterCreation, ListenersWiredOnTheTemplateAreDropped) {
    // Declared before the rig, so it outlives the listeners that refer to it.
    int wired = 0;
    testing_support::UiRig rig{{OverlayFab([&](CurrencyCounter& c) {
        c.OnCountStart.AddPersistentListener(Delegate<void()>::FromCallable([&] { ++wired; }));
        c.OnCountDone.AddListener(Delegate<void()>::FromCallable([&] { ++wired; }));
    })}};
    CurrencyCounter& counter = *rig.ui->ShowOverlay<CurrencyCounterOverlay>()->counter;
    counter.BeginCount(1);
    counter.EndCount();
    EXPECT_EQ(wired, 0);
}

TEST_F(Counter, AWorldPointMapsToTheCanvasPointInFrontOfTheUiCamera) {
    auto mainObject = engine::SceneObject::Create("MainCamera");
    auto& main = mainObject->AddComponent<engine::Camera>();
    main.SetTaggedMain(true);
    const float distance = testing_support::UiRig::kPlaneDistance;

    // Seen in the middle of the screen by the main camera: on the UI camera's axis, from its near plane.
    const glm::vec3 centre = overlay->GetWorldPositionOnCanvas({0.0f, 0.0f, 25.0f});
    EXPECT_NEAR(glm::distance(centre, glm::vec3(0.0f, 1000.0f, 0.3f + distance)), 0.0f, 1e-3f);

    // Off the middle: the UI camera sees the result where the main camera sees the world point.
    const glm::vec3 world(3.0f, -2.0f, 12.0f);
    const glm::vec3 onCanvas = overlay->GetWorldPositionOnCanvas(world);
    // Checked by projecting back: the UI camera has to see the canvas point on the same pixel, to
    // within 0.01, as the main camera sees the world point.
    const glm::vec3 seen = rig.camera->WorldToScreenPoint(onCanvas);
    const glm::vec3 expected = main.WorldToScreenPoint(world);
    EXPECT_NEAR(seen.x, expected.x, 1e-2f);
    EXPECT_NEAR(seen.y, expected.y, 1e-2f);

    // A given camera is used in place of the main one.
    auto sideObject = engine::SceneObject::Create("SideCamera");
    sideObject->transform().SetPosition({-3.0f, 2.0f, 0.0f});
    auto& side = sideObject->AddComponent<engine::Camera>();
    const glm::vec3 fromSide = overlay->GetWorldPositionOnCanvas(world, &side);
    const glm::vec3 seenFromSide = rig.camera->WorldToScreenPoint(fromSide);
    EXPECT_NEAR(seenFromSide.x, side.WorldToScreenPoint(world).x, 1e-2f);
    EXPECT_NEAR(seenFromSide.y, side.WorldToScreenPoint(world).y, 1e-2f);
    // Seen from the side camera the point is (6, -4) off the axis instead of (3, -2) at the same
    // depth. The two results must differ, or the camera argument was ignored.
    EXPECT_GT(glm::distance(fromSide, onCanvas), 0.1f);
}
