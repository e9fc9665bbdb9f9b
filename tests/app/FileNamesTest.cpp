#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayHarness.h"
#include "support/Files.h"

// File names are bytes: one that is not UTF-8 prints with U+FFFD for its bad bytes and never stops a tool.
namespace {

namespace fs = std::filesystem;

using play_harness::Brickhaul;

}  // namespace

TEST(FileNames, ANameThatIsNotUtf8PrintsWithReplacementCharactersInEveryTool) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const testing_support::ScratchFolder scratch;
    const fs::path levels = scratch.path() / "levels";
    fs::create_directories(levels);
    fs::copy_file(fs::path(BRICKHAUL_TESTS_DIR).parent_path() / "content" / "levels" / "01-warm-up.json",
                  levels / "good\xff.json");
    testing_support::WriteFile(levels / "refused\xfe.json", "{");
    const std::string shown = "\xef\xbf\xbd";

    const auto analysed = Brickhaul("levels --plays 5 --levels '" + levels.string() + "'");
    EXPECT_EQ(analysed.code, 1) << "the refused file fails the run, and nothing else: " << analysed.err;
    std::istringstream lines(analysed.out);
    std::string files;
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);  // throws on bytes that are not UTF-8
        if (j.contains("file")) files += j["file"].get<std::string>() + " ";
    }
    EXPECT_EQ(files, "refused" + shown + ".json good" + shown + ".json ") << analysed.out;

    // The game itself: its log names the refused file, on standard error (demo) and in sim's answers.
    const auto demo =
        Brickhaul("demo --levels '" + levels.string() + "' --save '" + (scratch.path() / "save.json").string() + "'");
    EXPECT_EQ(demo.code, 0) << demo.err;
    EXPECT_NE(demo.err.find("refused" + shown + ".json"), std::string::npos) << demo.err;
    testing_support::WriteFile(scratch.path() / "script.txt", "log\n");
    const auto sim = Brickhaul("sim --script '" + (scratch.path() / "script.txt").string() + "' --levels '" +
                               levels.string() + "' --save '" + (scratch.path() / "save.json").string() + "'");
    EXPECT_EQ(sim.code, 0) << sim.err;
    nlohmann::json answer;
    EXPECT_NO_THROW(answer = nlohmann::json::parse(sim.out)) << sim.out;
    EXPECT_TRUE(answer.contains("log")) << sim.out;
    EXPECT_NE(sim.out.find("refused" + shown + ".json"), std::string::npos) << sim.out;
}
