#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Standard output of the game binary with these arguments, one JSON object a line.
std::vector<json> Brickhaul(const std::string& args, int& code) {
    // Building a string from a null pointer is undefined, so callers must have checked
    // BRICKHAUL_BIN first. Standard error is dropped to keep messages out of the JSON lines.
    const std::string command = std::string(std::getenv("BRICKHAUL_BIN")) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose returns a wait status, from which the exit code has to be extracted; -1 stands for a
    // command that could not be started.
    code = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    std::vector<json> lines;
    std::size_t start = 0;
    // Only text that ends in a newline is parsed, and a line that is not JSON makes parse throw.
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(json::parse(out.substr(start, nl - start)));
    }
    return lines;
}

// Plays the steps in the running game, each tap given time to land and any lorry to be replaced, and returns
// the state at the end.
json Replay(const std::string& gameArgs, const std::vector<std::string>& steps) {
    // The process id in the name keeps tests running in parallel from overwriting each other's
    // script.
    const auto script = std::filesystem::temp_directory_path() / ("brickhaul-replay-" + std::to_string(::getpid()));
    {
        // The inner block closes the stream, so the whole script is on disk before the game opens
        // it.
        std::ofstream out(script);
        for (const std::string& step : steps) {
            // Solver steps are brick ids or purchases: "buy-x" becomes "tap-buy x", and anything
            // else is tapped as a brick.
            if (step.starts_with("buy-")) out << "tap-buy " << step.substr(4) << "\nwait 1.5\n";
            else out << "tap-brick " << step << "\nwait 2\n";
        }
        out << "state\n";
    }
    int code = 0;
    const auto lines = Brickhaul("sim " + gameArgs + " --script " + script.string(), code);
    std::filesystem::remove(script);
    EXPECT_EQ(code, 0);
    // The script ends with `state`, so the last line printed is the final state. No output at all
    // gives a null value.
    return lines.empty() ? json() : lines.back();
}

struct Case {
    std::string args;  // which level, and under which stack rule
};

}  // namespace

// The solver plays by the game's rules: its winning order wins the real game and its losing line loses it.
TEST(LevelSolverReplay, SolutionsWinAndLosingLinesLoseInTheGame) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const Case cases[] = {{"--level 1"}, {"--level 3"}, {"--level 6 --stack-rule Across"}, {"--level 4 --stack-rule FillPlus"},
                          {"--level 57"}, {"--level 1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        int code = 0;
        const auto report = Brickhaul("levels --plays 0 " + c.args, code);
        ASSERT_EQ(code, 0);
        ASSERT_EQ(report.size(), 1u);
        const json& level = report[0];
        // A level that cannot be won has no solution to replay, so it is passed over without
        // failing.
        if (!level["winnable"].get<bool>()) continue;
        // The same arguments go to the solver and the sim, so both use the same level and stack
        // rule.
        const json won = Replay(c.args, level["solution"].get<std::vector<std::string>>());
        EXPECT_EQ(won["gameState"], "GameDone") << level.dump();
        // The losing line is optional in the report and is replayed only when it is there.
        if (level.contains("losingLine")) {
            const json lost = Replay(c.args, level["losingLine"].get<std::vector<std::string>>());
            EXPECT_EQ(lost["gameState"], "GameOver") << level.dump();
        }
    }
}

TEST(LevelSolverReplay, AFaultyFilePrintsItsFaultsAndFails) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const auto dir = std::filesystem::temp_directory_path() / ("brickhaul-faulty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, before the binary reads the file.
    std::ofstream(dir / "01.json") << R"({ "bricks": [ { "colour": "red", "size": [1, 0.5, 1], "pos": [0, 0.25, 0] },
        { "color": "mauve", "size": [1, 0.5, 1], "pos": [0, 2, 0] } ], "lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ] })";
    int code = 0;
    const auto lines = Brickhaul("levels --levels " + dir.string(), code);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(code, 1);
    ASSERT_FALSE(lines.empty());
    const json& faults = lines[0]["faults"];
    std::vector<std::string> pointers;
    for (const auto& f : faults) pointers.push_back(f["pointer"]);
    // The misspelt key yields two faults, one for the unknown `colour` and one for the missing
    // `color`. The second brick has the right key with a value that is no known colour.
    EXPECT_EQ(pointers, (std::vector<std::string>{"/bricks/0/colour", "/bricks/0/color", "/bricks/1/color"}))
        << faults.dump(1);
    EXPECT_NE(faults[0]["problem"].get<std::string>().find("did you mean \"color\""), std::string::npos);
    EXPECT_NE(faults[2]["problem"].get<std::string>().find("red, orange"), std::string::npos);
}

// Workers analyse levels out of order; what is printed is one job's output line for line (the time each took
// aside), files and generated levels alike, and a refused file still fails the run.
TEST(LevelSolverReplay, ManyJobsPrintWhatOneJobPrints) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const auto withoutTimes = [](std::vector<json> lines) {
        for (json& line : lines) line.erase("ms");
        return lines;
    };
    // No time budget that a busy machine could run out of in one run and not in the other.
    int oneCode = 0, manyCode = 0;
    const auto one = withoutTimes(Brickhaul("levels --plays 40 --from 1 --to 14 --max-seconds 3600 --jobs 1", oneCode));
    const auto many = withoutTimes(Brickhaul("levels --plays 40 --from 1 --to 14 --max-seconds 3600 --jobs 4", manyCode));
    EXPECT_EQ(oneCode, 0);
    EXPECT_EQ(manyCode, 0);
    ASSERT_EQ(one.size(), 14u);
    EXPECT_EQ(many, one);

    const auto dir = std::filesystem::temp_directory_path() / ("brickhaul-jobs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "01.json") << R"({ "bricks": [ { "colour": "red", "size": [1, 0.5, 1], "pos": [0, 0.25, 0] } ], "lanes": [] })";
    std::filesystem::copy_file(std::filesystem::path(BRICKHAUL_TESTS_DIR).parent_path() / "content" / "levels" / "01-warm-up.json",
                               dir / "02.json");
    const auto folder = Brickhaul("levels --plays 10 --from 1 --to 3 --jobs 3 --levels " + dir.string(), manyCode);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(manyCode, 1);
    ASSERT_EQ(folder.size(), 4u);
    EXPECT_TRUE(folder[0].contains("faults"));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(folder[static_cast<std::size_t>(n)]["level"], n);
}

// A generated level written out reads back whole as a file; a designer's own folder wraps past its files.
TEST(LevelSolverReplay, AnExportedLevelReadsBackAsTheSameLevel) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const auto dir = std::filesystem::temp_directory_path() / ("brickhaul-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int code = 0;
    Brickhaul("levels --level 57 --export " + (dir / "57.json").string(), code);
    EXPECT_EQ(code, 0);
    const auto generated = Brickhaul("levels --plays 50 --level 57", code);
    const auto read = Brickhaul("levels --plays 50 --levels " + dir.string() + " --from 1 --to 3", code);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(generated.size(), 1u);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(generated[0]["source"], "generated");
    for (const json& level : read) {
        EXPECT_EQ(level["source"], "file");
        EXPECT_EQ(level["file"], "57.json") << "numbers past a folder's files wrap round to them";
        for (const char* key : {"bricks", "colours", "solution", "randomWinRate", "winnable"}) {
            EXPECT_EQ(level[key], generated[0][key]) << key;
        }
        // A search cut short by its time gives a floor that may differ from run to run.
        if (level["complete"] == true && generated[0]["complete"] == true) {
            EXPECT_EQ(level["trapDepth"], generated[0]["trapDepth"]);
        }
    }
}
