#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayHarness.h"
#include "support/Files.h"

// `brickhaul levels --max-states N --max-seconds S`: a search that runs out of its budget says what it knows,
// a win it found ("winnable": true with a solution) or nothing ("winnable": null), never a false "no".
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A pile at the loader's limits: 128 bricks of eight colours, four layers of 7 x 5.
json BigPile() {
    const char* colours[] = {"red", "orange", "yellow", "green", "cyan", "blue", "purple", "pink"};
    json bricks = json::array();
    for (int i = 0; i < 128; ++i) {
        const int layer = i / 35, column = i % 35 / 5, row = i % 5;
        bricks.push_back({{"id", "b" + std::to_string(i)},
                          {"color", colours[i % 8]},
                          {"size", {1, 0.5, 1}},
                          {"pos", {-4.5 + 1.5 * column, 0.25 + 0.5 * layer, -2.5 + 1.5 * row}}});
    }
    json lorries = json::array({{{"pos", {-4, 0, -6}}}, {{"pos", {-1, 0, -6}}}, {{"pos", {2, 0, -6}}}});
    return {{"name", "big"}, {"bricks", bricks}, {"lanes", json::array({{{"lorries", lorries}}})}};
}

}  // namespace

TEST(LevelBudget, AnIncompleteSearchReportsAWinItFoundOrNullNeverFalse) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const testing_support::ScratchFolder scratch;
    fs::create_directories(scratch.path() / "big");
    testing_support::WriteFile(scratch.path() / "big" / "01.json", BigPile().dump());
    const std::string big = " --levels '" + (scratch.path() / "big").string() + "'";
    struct Case {
        const char* name;
        std::string args;
        json winnable;  // true, false or null
        bool complete;
        long long maxStates;  // the --max-states given; 0: none
    };
    const Case cases[] = {
        {"the shipped first level in full", "--level 1", true, true, 0},
        // A win turns up within a few states; the rest of the search does not fit.
        {"the shipped first level on 30 states", "--level 1 --max-states 30", true, false, 30},
        {"a big pile on 2000 states", "--max-states 2000" + big, nullptr, false, 2000},
        {"a big pile on a fifth of a second", "--max-seconds 0.2" + big, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = play_harness::Brickhaul("levels --plays 5 --jobs 1 " + c.args);
        ASSERT_EQ(run.code, 0) << run.err;
        const json line = json::parse(run.out);
        EXPECT_EQ(line["winnable"], c.winnable) << line.dump();
        EXPECT_EQ(line["complete"], c.complete) << line.dump();
        EXPECT_EQ(line.contains("solution"), c.winnable == true) << line.dump();
        if (c.maxStates) {
            // Each of the analysis's few searches (a win, a clean win, a loss, traps, one without buying)
            // keeps at most that many.
            EXPECT_LE(line["states"].get<long long>(), 5 * c.maxStates);
        }
    }
}
