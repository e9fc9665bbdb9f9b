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
            engine::Runtime::Get().AddSystem(made->back().get(), engine::SystemRank::Custom);
        }
    }
};

}  // namespace

TEST(FrameSystems, ASystemRegisteredDuringAStepTakesPartInTheNextFrames) {
    // Systems live for the process: keep these alive past the test.
    static auto* made = new std::vector<std::unique_ptr<engine::FrameSystem>>;
    static Spawner first;
    first.made = made;
    engine::Runtime::Get().AddSystem(&first, engine::SystemRank::Custom);
    testing_support::TestWorld world;
    world.Frames(2);
    EXPECT_EQ(first.renders, 2);
    ASSERT_EQ(made->size(), 64u);
    EXPECT_GE(static_cast<Spawner*>(made->front().get())->renders, 2);
}

namespace {

struct Ranked : engine::FrameSystem {
    std::vector<int>* order = nullptr;
    int id = 0;
    void AfterFrame() override { order->push_back(id); }
};

}  // namespace

TEST(FrameSystems, SystemsOfOneStepRunByRankNotByFirstUse) {
    static std::vector<int> order;
    static Ranked late, early, middle;
    late.order = early.order = middle.order = &order;
    late.id = 3;
    early.id = 1;
    middle.id = 2;
    // Registered in the wrong order on purpose; the ranks put them right.
    engine::Runtime::Get().AddSystem(&late, engine::SystemRank::Renderer);
    engine::Runtime::Get().AddSystem(&early, engine::SystemRank::Input);
    engine::Runtime::Get().AddSystem(&middle, engine::SystemRank::CameraRig);
    testing_support::TestWorld world;
    order.clear();
    world.Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
