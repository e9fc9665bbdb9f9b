#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tween/Sequence.h"
#include "support/TestWorld.h"

// Counts heap allocations while armed, to hold running tweens to the rule of no allocation in a steady frame.
// The sanitizers bring their own allocator; there the count is not taken.
namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (armed) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

using namespace engine;

namespace {
struct TweenAllocation : ::testing::Test, testing_support::TestWorld {};
}  // namespace

TEST_F(TweenAllocation, RunningTweensAndSequencesAllocateNothingPerFrame) {
    if (!kCounting) GTEST_SKIP() << "allocations are not counted under the sanitizers";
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
    allocations = 0;
    armed = true;
    Frames(50);
    armed = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_TRUE(s.IsComplete());
}
