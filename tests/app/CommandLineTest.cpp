/*
 * Checks the command line at two levels: ParseOptions and HelpText called directly, and the built
 * binary run as a separate process. The parsing tests compare values and exact error texts, so
 * rewording a message means changing its row here. The tests that start the binary find it through
 * BRICKHAUL_BIN and are skipped without it; the last one also watches which files a run leaves on
 * disk.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "app/Options.h"

namespace {

using namespace brickhaul;
namespace fs = std::filesystem;

// One command line and its expected outcome: the command decides which options are known, and
// error must match to the letter.
struct ParseCase {
    unsigned command;
    std::vector<std::string_view> args;
    std::string error;  // empty: the parse succeeds
};

TEST(CommandLine, EachOptionTakesItsValueBeforeOrAfterAnEqualsSign) {
    // The same options go through both spellings and must give the same values, so a new option
    // needs only one add line and its check.
    for (const bool inlineValues : {false, true}) {
        std::vector<std::string> words;
        auto add = [&](std::string name, std::string value) {
            if (inlineValues) {
                words.push_back(name + "=" + value);
            } else {
                words.push_back(name);
                words.push_back(value);
            }
        };
        add("--levels", "my levels");
        add("--level", "3");
        add("--save", "a=b.json");  // only the first '=' separates
        add("--stack-rule", "FillPlus");
        // The largest value 32 bits can hold, 2^32 - 1; reading it through a signed int would fail
        // here.
        add("--seed", "4294967295");
        add("--size", "300x400");
        add("--script", "taps.txt");
        add("--screenshot", "shot.png");
        // The views point into words, so they are made only after the last add: a push_back that
        // grows the vector moves the strings and would leave earlier views dangling.
        const std::vector<std::string_view> args(words.begin(), words.end());
        ParsedOptions o;
        std::string error;
        // Stops the test on failure, since the checks below would only report fields that were
        // never filled in.
        ASSERT_TRUE(ParseOptions(kPlay, args, o, error)) << error;
        SCOPED_TRACE(inlineValues ? "--opt=value" : "--opt value");
        EXPECT_EQ(o.game.levelsDir, fs::path("my levels"));
        EXPECT_EQ(o.game.level, 3);
        EXPECT_EQ(o.game.savePath, fs::path("a=b.json"));
        EXPECT_EQ(o.game.stackRule, StackRule::FillPlus);
        EXPECT_EQ(o.game.seed, 4294967295u);
        EXPECT_EQ(o.game.screenWidth, 300);
        EXPECT_EQ(o.game.screenHeight, 400);
        EXPECT_EQ(o.script, "taps.txt");
        EXPECT_EQ(o.screenshot, "shot.png");
    }
}

TEST(CommandLine, RefusesWhatACommandDoesNotTake) {
    // The same option can be right for one command and unknown to another, so rows differ by
    // command too: --script is accepted for kPlay and unknown for kDemo. "--level" at the end
    // lacks a value, while "--level=" has an empty one and gets the message for a bad number.
    const std::vector<ParseCase> cases = {
        {kSim, {"--level"}, "option '--level' needs a value"},
        {kSim, {"--level", "x"}, "--level needs a whole number, not 'x'"},
        {kSim, {"--level="}, "--level needs a whole number, not ''"},
        {kSim, {"--foo"}, "unknown option '--foo'"},
        {kSim, {"--foo=1"}, "unknown option '--foo'"},
        {kSim, {"bar"}, "unexpected argument 'bar'"},
        {kDemo, {"--script", "x"}, "unknown option '--script'"},
        {kSim, {"--screenshot", "x"}, "unknown option '--screenshot'"},
        {kSim, {"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {kSim, {"--size=3"}, "--size needs WIDTHxHEIGHT in pixels, such as 1080x1920, not '3'"},
        {kSim, {"--stack-rule", "X"}, "--stack-rule is one of Three, Across, FillPlus, not 'X'"},
        {kDemo, {"--shadows", "yes"}, "--shadows is on or off, not 'yes'"},
        {kSim, {"--msaa", "3"}, "--msaa is 0, 2, 4 or 8, not '3'"},
        {kPlay, {"--msaa=16"}, "--msaa is 0, 2, 4 or 8, not '16'"},
        {kPlay, {"--shadows", "off", "--msaa", "0"}, ""},
        {kPlay, {"--after", "2"}, "--after goes with --screenshot"},
        {kPlay, {"--after=-1", "--screenshot", "a"}, "--after needs seconds from 0 to 3600, not '-1'"},
        {kPlay, {"--screenshot="}, "--screenshot needs a file path"},
        {kPlay, {"--script", "x", "--after", "2", "--screenshot", "y"},
         "--after does not go with --script: wait in the script"},
        {kPlay, {"--scene", "s.json", "--script", "x"}, "--script plays the game, not a --scene"},
        {kPlay, {"--scene"}, "option '--scene' needs a value"},
        {kLevels, {"--jobs", "0"}, "--jobs needs a whole number from 1 to 1024, not '0'"},
        {kSim, {"--jobs", "2"}, "unknown option '--jobs'"},
        {kPlay, {"--after", "1.5", "--screenshot", "a", "--scene", "s", "--font", "f.ttf"}, ""},
        {kSim, {"--level", "0"}, "--level needs a level number from 1, not '0'"},
        {kLevels, {"--from", "-1"}, "--from needs a level number from 1, not '-1'"},
        {kLevels, {"--max-states", "0"}, "--max-states needs a whole number from 1 to 1000000000, not '0'"},
        {kLevels, {"--max-seconds", "nan"}, "--max-seconds needs seconds above 0, at most 86400, not 'nan'"},
        {kLevels, {"--max-seconds=0"}, "--max-seconds needs seconds above 0, at most 86400, not '0'"},
        {kSim, {"--max-states", "5"}, "unknown option '--max-states'"},
        {kLevels, {"--max-states", "1000", "--max-seconds", "0.5", "--to", "2"}, ""},
    };
    for (const ParseCase& c : cases) {
        ParsedOptions o;
        std::string error;
        const bool ok = ParseOptions(c.command, c.args, o, error);
        std::string joined;
        for (auto a : c.args) joined += std::string(a) + " ";
        // A row with an empty error must parse and also leave error empty; the joined arguments
        // tell which row failed.
        EXPECT_EQ(ok, c.error.empty()) << joined;
        EXPECT_EQ(error, c.error) << joined;
    }
}

TEST(CommandLine, HelpListsEveryOptionOnceUnderTheCommandsThatTakeIt) {
    const std::string help = HelpText();
    for (const OptionRow& o : OptionTable()) {
        // The line start before the name and the space after it keep one option from matching
        // another that begins alike, such as --level inside --levels.
        const std::string head = "\n  " + std::string(o.name) + " " + std::string(o.value) + " ";
        const auto at = help.find(head);
        ASSERT_NE(at, std::string::npos) << o.name;
        // Searching again from one character further on finds a second listing, if there is one.
        EXPECT_EQ(help.find(head, at + 1), std::string::npos) << o.name;
        // The nearest heading above the option names exactly its commands.
        const auto heading = help.rfind(":\n  -", at);
        ASSERT_NE(heading, std::string::npos);
        // Finds the start of the heading's line. If the heading is on the very first line, rfind
        // gives npos, and adding 1 wraps it to 0, which is the right start.
        const auto start = help.rfind('\n', heading) + 1;
        std::string line = help.substr(start, heading - start);
        // Headings may be capitalised while the command names below are in lower case. The cast to
        // unsigned char is needed because tolower is undefined for negative values.
        for (auto& ch : line) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const char* command : {"play", "sim", "demo"}) {
            // Comparing the two truths catches both mistakes: a heading that names a command
            // without the option, and one that leaves out a command that has it.
            EXPECT_EQ(line.find(command) != std::string::npos, (o.commands & CommandBit(command)) != 0)
                << o.name << " under '" << line << "'";
        }
    }
}

TEST(CommandLine, HelpAndVersionFromTheBinary) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    const auto help = play_harness::Brickhaul("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, HelpText());
    // Help wins over the rest of the line: "sim --level 2 -h" prints the help text and exits with
    // 0.
    for (const char* args : {"help", "sim --level 2 -h"}) {
        const auto r = play_harness::Brickhaul(args);
        EXPECT_EQ(r.code, 0) << args;
        EXPECT_EQ(r.out, help.out) << args;
    }
    for (const char* args : {"--version", "-V", "demo -V"}) {
        const auto r = play_harness::Brickhaul(args);
        EXPECT_EQ(r.code, 0) << args;
        // VersionText has no line end of its own; the binary adds it.
        EXPECT_EQ(r.out, VersionText() + "\n") << args;
    }
    EXPECT_TRUE(VersionText().starts_with("brickhaul ")) << VersionText();
    const auto bad = play_harness::Brickhaul("frob");
    // A usage mistake exits with 2 and explains itself on the error stream.
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "brickhaul: unknown command 'frob'\nTry 'brickhaul --help' for usage.\n");
}

// sim and demo must leave the player's save alone: with no --save they play on a temporary one that is
// gone when they exit.
TEST(CommandLine, SimAndDemoWithoutSaveLeaveNoFileBehind) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    // The process id keeps test runs going on side by side out of each other's folders; remove_all
    // clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("brickhaul-cli-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::create_directories(root / "tmp");
    // Home and temporary folder both point at new, empty folders, so any file left by a run stands
    // out. XDG_DATA_HOME is overridden as well, to keep the caller's own value out of the test.
    const std::string env = "HOME='" + (root / "home").string() + "' XDG_DATA_HOME= TMPDIR='" +
                            (root / "tmp").string() + "'";
    // The script lies in root, beside the two watched folders, so it does not upset the checks
    // that they are empty.
    play_harness::WriteFile(root / "script", "tap-brick r3\nwait 1\nstate\nquit\n");
    for (const std::string& args : {"sim --level 3 --script '" + (root / "script").string() + "'",
                                   std::string("demo --level 1")}) {
        const auto r = play_harness::Brickhaul(args, env);
        EXPECT_EQ(r.code, 0) << args << "\n" << r.err;
        // Without output the empty folders would prove little, as a binary that did nothing would
        // leave them empty too.
        EXPECT_FALSE(r.out.empty()) << args;
        EXPECT_TRUE(fs::is_empty(root / "home")) << args << ": the player's data folder was written";
        EXPECT_TRUE(fs::is_empty(root / "tmp")) << args << ": the temporary save was left behind";
    }
    // Ended by a signal while it waits for commands: the temporary save goes too.
    const std::string bin = std::getenv("BRICKHAUL_BIN");
    // Descriptor 3 holds the pipe's writing end open, so sim waits for commands and does not meet
    // the end of its input. Half a second lets it start before the TERM signal, and wait returns
    // only once it has ended, so the folder is not looked at too early.
    const std::string interrupted = "cd '" + root.string() + "' && mkfifo commands && " + env + " sh -c '\"" + bin +
                                    "\" sim <commands & p=$!; exec 3>commands; sleep 0.5; kill -TERM $p; wait $p'" +
                                    " >/dev/null 2>&1; rm commands";
    static_cast<void>(std::system(interrupted.c_str()));  // its end is what the folder shows
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "a sim ended by a signal left its temporary save behind";
    // With --save the given file is the save, kept after the run.
    const auto kept = play_harness::Brickhaul("demo --level 1 --save='" + (root / "mine.json").string() + "'", env);
    EXPECT_EQ(kept.code, 0) << kept.err;
    EXPECT_TRUE(fs::exists(root / "mine.json"));
    // The checks above are all EXPECT, which carry on after a failure, so the folder is removed
    // even then.
    fs::remove_all(root);
}

}  // namespace
