#include <gtest/gtest.h>

#include "e2e/EngineGame.h"
#include "game/Lorry.h"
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

// Once the game has landed a brick, the next brick's flight and landing allocate nothing, even where the
// landing is the lorry's second brick and frees a brick that was never free before: the room for a load, the
// first "Free" of a brick and its own paint were all made as they were built.
TEST_F(SteadyFrames, AFlightAndALandingAllocateNothingOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
#endif
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {0, 0.25f, 0}), BrickEntry("r2", "red", {0, 0.75f, 0}),
                                               BrickEntry("r3", "red", {3, 0.25f, 0}), BrickEntry("r4", "red", {3, 0.75f, 0})}),
                                  json::array({LaneEntry({{-3, 0, -6}})})));
    ASSERT_TRUE(Start());
    Frames(60);
    Tap(BrickNamed("r2"));
    Frames(90);
    ASSERT_TRUE(BrickNamed("r1").Removable());
    ASSERT_FALSE(BrickNamed("r3").Removable());
    Tap(BrickNamed("r4"));  // the tap itself may allocate a little; what follows may not
    const long before = testing_support::AllocationCount();
    Frames(90);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_TRUE(BrickNamed("r3").Removable()) << "the landing freed the brick below";
    EXPECT_EQ(BrickNamed("r3").GetComponent<engine::Animator>()->TriggerCount("Free"), 1);
}

// A full lorry's change (its coins, the coin burst, a fresh lorry built from the template and driven in, the
// fresh lorry's first frame making room for its load, the old one hidden once it has gone) allocates next to
// nothing once a few changes have warmed the engine's pools: the fresh lorry's objects, components and lists are
// carved from the pool's slabs. (A lorry's worth stays on the pile: a cleared level shows its panel.)
TEST_F(SteadyFrames, ALorryChangeAllocatesAtMostAFewTimesOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the engine's pools hand sanitizer builds to the heap";
#endif
    json bricks = json::array();
    for (int i = 0; i < 18; ++i) {
        bricks.push_back(BrickEntry("r" + std::to_string(i), "red", {1.6f * (i % 6) - 4, 0.25f, 2.0f * (i / 6)}));
    }
    scratch.WriteLevel("01.json", LevelEntry(bricks, json::array({LaneEntry({{-3, 0, -6}})})));
    ASSERT_TRUE(Start()) << ::testing::PrintToString(Errors());
    Frames(60);
    auto fillLorry = [&](int first) {
        for (int i = first; i < first + 3; ++i) {
            Tap(BrickNamed("r" + std::to_string(i)));
            Frames(50);  // landed
        }
    };
    for (int change = 0; change < 4; ++change) {
        fillLorry(3 * change);
        Frames(90);  // the change: 0.2 s of confetti, 0.9 s of driving
    }
    ASSERT_EQ(CurrentLevel().sceneObject().GetComponentsInChildren<Lorry>(true).size(), 5u);
    for (int i = 12; i < 14; ++i) {
        Tap(BrickNamed("r" + std::to_string(i)));
        Frames(50);
    }
    Tap(BrickNamed("r14"));
    const long before = testing_support::AllocationCount();
    Frames(50 + 90);
    const long allocations = testing_support::AllocationCount() - before;
    ASSERT_EQ(CurrentLevel().sceneObject().GetComponentsInChildren<Lorry>(true).size(), 6u) << "a sixth lorry came";
    EXPECT_LE(allocations, 16);
}
