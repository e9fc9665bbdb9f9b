#include <gtest/gtest.h>

#include "e2e/EngineGame.h"
#include "support/AllocationCounter.h"

using namespace e2e;

namespace {

struct SteadyFrames : ::testing::Test, EngineGame {};

}  // namespace

// A phone holds 60 frames a second only if a frame in which nothing starts allocates nothing.
TEST_F(SteadyFrames, AnIdleLevelAllocatesNothingPerFrame) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0}), BrickEntry("r2", "red", {0, 0.75f, 0}),
                                               BrickEntry("b1", "blue", {2, 0.25f, 0})}),
                                  json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})})));
    ASSERT_TRUE(Start());
    Frames(120);  // first-use caches and pools fill here
    const long before = testing_support::AllocationCount();
    Frames(120);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
}
