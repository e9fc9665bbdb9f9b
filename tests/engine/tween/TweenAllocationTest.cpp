/*
 * Checks that playing tweens costs no heap allocations once they are set up. Creation and the
 * first two frames happen before the counter is read, so only steady playing is measured.
 */
#include <gtest/gtest.h>

#include "engine/tween/Sequence.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
struct TweenAllocation : ::testing::Test, testing_support::TestWorld {};
}  // namespace

TEST_F(TweenAllocation, RunningTweensAndSequencesAllocateNothingPerFrame) {
    auto brick = SceneObject::Create("brick");
    auto lorry = SceneObject::Create("lorry");
    float sink = 0;
    Tween::Float(0, 16, 1.0, [&sink](float a) { sink = a; }).SetEase(Ease::InExpo);
    Tween::RotateBy(lorry->transform(), {0, 1, 0}, 90, 1.0);
    Sequence s = Sequence::Create();
    s.Append(Tween::MoveBy(brick->transform(), {0, 3, 0}, 0.2))
        .Join(Tween::MoveBy(brick->transform(), {4, 0, 0}, 0.3).SetEase(Ease::InCubic))
        .Append(Tween::Rotate(brick->transform(), glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), 0.1))
        .InsertCallback(0.35, [&sink] { sink += 1; })
        .Append(Tween::Move(brick->transform(), {4, 0, 0}, 0.4));
    Frames(2);  // the first steps may size buffers
    const long before = testing_support::AllocationCount();
    // The sequence lasts 0.8 s, 48 frames, so its member changes, the callback at 0.35 s and its
    // completion all fall inside the measured frames.
    Frames(50);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_TRUE(s.IsComplete());
}
