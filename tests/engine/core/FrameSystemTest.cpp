#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "support/TestWorld.h"

namespace {

// Registers many more systems from inside a step, as modules that register on first use do.
struct Spawner : engine::FrameSystem {
    std::vector<std::unique_ptr<engine::FrameSystem>>* made = nullptr;
    int renders = 0;
    void Render() override {
        ++renders;
        if (renders > 1) return;
        for (int i = 0; i < 64; ++i) {
            made->push_back(std::make_unique<Spawner>());
            static_cast<Spawner*>(made->back().get())->made = made;
            static_cast<Spawner*>(made->back().get())->renders = 1;  // spawns nothing itself
            engine::Runtime::Get().AddSystem(made->back().get());
        }
    }
};

}  // namespace

TEST(FrameSystems, ASystemRegisteredDuringAStepTakesPartInTheNextFrames) {
    // Systems live for the process: keep these alive past the test.
    static auto* made = new std::vector<std::unique_ptr<engine::FrameSystem>>;
    static Spawner first;
    first.made = made;
    engine::Runtime::Get().AddSystem(&first);
    testing_support::TestWorld world;
    world.Frames(2);
    EXPECT_EQ(first.renders, 2);
    ASSERT_EQ(made->size(), 64u);
    EXPECT_GE(static_cast<Spawner*>(made->front().get())->renders, 2);
}
