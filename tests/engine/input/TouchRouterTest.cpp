#include <gtest/gtest.h>

#include <map>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/TouchRouter.h"

namespace {

using engine::Input;
using engine::TouchRouter;

void Step() { engine::Runtime::Get().Frame(1.0 / 60); }

// Finger index -> its position, for the fingers touching after this frame's events.
std::map<int, glm::vec2> Touching() {
    std::map<int, glm::vec2> out;
    for (const auto& f : Input::fingers()) {
        if (f.set) out[f.index] = f.screenPosition;
    }
    return out;
}

TEST(TouchRouter, FirstTouchIsTheFingerZeroAndFurtherTouchesTakeTheLowestFreeIndex) {
    TouchRouter router;
    router.TouchDown(700, {10, 20});
    router.TouchDown(42, {30, 40});
    Step();
    EXPECT_TRUE(Input::GetButtonDown());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(Touching(), (std::map<int, glm::vec2>{{0, {10, 20}}, {1, {30, 40}}}));

    // Ids are the platform's: moves and ends follow the id, not the order.
    router.TouchMove(42, {35, 45});
    router.TouchUp(700, {11, 21});
    Step();
    EXPECT_TRUE(Input::GetButtonUp());
    EXPECT_EQ(Touching(), (std::map<int, glm::vec2>{{1, {35, 45}}}));

    // The freed finger 0 goes to the next touch; an id never seen moves and lifts nothing.
    router.TouchDown(9, {50, 60});
    router.TouchMove(12345, {1, 1});
    router.TouchUp(12345, {1, 1});
    Step();
    EXPECT_EQ(Touching(), (std::map<int, glm::vec2>{{0, {50, 60}}, {1, {35, 45}}}));
}

TEST(TouchRouter, MouseAndTouchShareFingerZeroWithoutTakingItFromEachOther) {
    TouchRouter router;
    // A touch holds finger 0: a mouse press is ignored, its release too.
    router.TouchDown(1, {10, 10});
    router.MouseButton(true, {500, 500});
    Step();
    EXPECT_EQ(Touching(), (std::map<int, glm::vec2>{{0, {10, 10}}}));
    router.TouchUp(1, {10, 10});
    Step();
    EXPECT_TRUE(Touching().empty());

    // The mouse held: a touch takes finger 1, and the mouse's release frees only finger 0.
    router.MouseButton(true, {200, 300});
    router.TouchDown(2, {70, 80});
    Step();
    EXPECT_EQ(Touching(), (std::map<int, glm::vec2>{{0, {200, 300}}, {1, {70, 80}}}));
    router.MouseMove({210, 310});
    router.MouseButton(false, {220, 320});
    Step();
    EXPECT_TRUE(Input::GetButtonUp());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(220, 320));
    EXPECT_EQ(Touching(), (std::map<int, glm::vec2>{{1, {70, 80}}}));
}

TEST(TouchRouter, TouchesBeyondTheLastFingerAreIgnoredUntilOneLifts) {
    TouchRouter router;
    for (int id = 0; id <= TouchRouter::kMaxFingers; ++id) router.TouchDown(100 + id, {float(id), 0});
    Step();
    EXPECT_EQ(Touching().size(), std::size_t{TouchRouter::kMaxFingers});
    for (const auto& [index, at] : Touching()) EXPECT_NE(at.x, float(TouchRouter::kMaxFingers)) << index;
    router.TouchUp(103, {3, 0});
    router.TouchDown(200, {99, 0});
    Step();
    EXPECT_EQ(Touching().at(3), glm::vec2(99, 0));
}

}  // namespace
