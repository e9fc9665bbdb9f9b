#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/ProcessWide.h"

namespace {

std::vector<int>& Plain() {
    static engine::ProcessWide<std::vector<int>> plain;
    return *plain;
}

// Starts with room made and keeps it over a reset, as a slot that must not allocate in play would.
std::vector<int>& Roomy() {
    static engine::ProcessWide<std::vector<int>> roomy([](std::vector<int>& v) { v.reserve(64); },
                                                       [](std::vector<int>& v) { v.clear(); });
    return *roomy;
}

// A reset that writes to the log, as destroying a world's objects may.
int& Noisy() {
    static engine::ProcessWide<int> noisy([](int& n) {
        n = 0;
        engine::Log::Error("written while resetting");
    });
    return *noisy;
}

}  // namespace

TEST(ProcessState, AResetPutsEverySlotBackToItsStart) {
    Plain() = {1, 2, 3};
    Roomy().assign(10, 7);
    Noisy() = 5;
    engine::ProcessState::Reset();
    EXPECT_TRUE(Plain().empty());
    EXPECT_TRUE(Roomy().empty());
    EXPECT_GE(Roomy().capacity(), 64u) << "a slot's own reset keeps what it chooses to";
    EXPECT_EQ(Noisy(), 0);
}

TEST(ProcessState, TheLogIsResetAfterEverythingElse) {
    Noisy() = 1;
    engine::Log::SetCapacity(2);
    engine::Log::Info("before the reset");
    engine::ProcessState::Reset();
    EXPECT_TRUE(engine::Log::Lines().empty()) << "not even what the other resets wrote";
    EXPECT_EQ(engine::Log::Written(), 0u);
    for (int i = 0; i < 3; ++i) engine::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(engine::Log::Lines().size(), 3u) << "the capacity is back to the default";
}
