#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

// Every test starts from a new process's state, with the log captured instead of echoed.
class ResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::ProcessState::Reset();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEachTest);
    return RUN_ALL_TESTS();
}
