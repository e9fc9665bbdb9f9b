#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

// No test may touch the player's own save file: the data folder lives in a temporary folder of this run,
// emptied before every test.
class TemporaryDataHome {
public:
    TemporaryDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brickhaul-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
            ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        }
    }
    ~TemporaryDataHome() { Remove(folder_); }
    void Empty() const {
        if (folder_.empty()) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) Remove(entry.path());
    }

private:
    static void Remove(const std::filesystem::path& p) {
        std::error_code ec;
        if (!p.empty()) std::filesystem::remove_all(p, ec);
    }
    std::filesystem::path folder_;
};

// Every test starts from a new process's state, with the log captured instead of echoed.
class ResetEachTest : public ::testing::EmptyTestEventListener {
public:
    explicit ResetEachTest(const TemporaryDataHome& dataHome) : dataHome_(dataHome) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::ProcessState::Reset();
        engine::Log::SetEcho(false);
        dataHome_.Empty();
    }
    const TemporaryDataHome& dataHome_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TemporaryDataHome dataHome;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEachTest(dataHome));
    return RUN_ALL_TESTS();
}
