// Routines, their waits on each other, tweens and sequences started over and over take their memory from the
// engine's pool: once warm, a round of them allocates nothing (sanitizer builds use the heap on purpose).
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace {

class Mover : public engine::Component {
    ENGINE_CLASS(Mover)
public:
    int done = 0;
    engine::Routine InnerCo() { co_await engine::WaitForSeconds(0.05); }
    engine::Routine OuterCo() {
        auto flight = engine::Sequence::Create();
        flight.Insert(0.0, engine::Tween::MoveBy(transform(), {0.0f, 1.0f, 0.0f}, 0.05));
        flight.Insert(0.05, engine::Tween::Move(transform(), {1.0f, 0.0f, 0.0f}, 0.05));
        co_await StartRoutine(InnerCo());
        co_await engine::NextPhysicsStep();
        co_await flight.Completion();
        ++done;
    }
};

struct PooledAllocation : ::testing::Test, testing_support::TestWorld {};

}  // namespace

TEST_F(PooledAllocation, ARoundOfRoutinesAndTweensAllocatesNothingOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the pool hands sanitizer builds to the heap";
#endif
    Mover& mover = engine::SceneObject::Create("mover")->AddComponent<Mover>();
    Frames(2);
    auto round = [&] {
        mover.StartRoutine(mover.OuterCo());
        Frames(12);
    };
    round();
    round();
    const long before = testing_support::AllocationCount();
    round();
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_EQ(mover.done, 3);
}
