/*
 * Feeds the headless game bad commands, missing levels, unusable save paths and damaged saves,
 * then looks at the exit code, the printed errors, standard error and what is left on disk. The
 * save tests play a run that earns 5 coins, so the coins in the state and in the file show which
 * save the game started from and whether it wrote. The "saving" flag in a state tells whether the
 * run writes at all. A run that plays without saving still exits with 0, a failed command or write
 * gives 1, and a bad argument gives 2.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e/SimRun.h"

using namespace e2e;

// Numbers, files and neighbours that the headless game must survive: it refuses, says why on the channel a
// caller reads, and fails the run (or, for a save path it cannot use, plays without saving), but never hangs,
// crashes, loses the save or replaces what stands at its path.
namespace {

namespace fs = std::filesystem;

// Three red bricks are just enough to fill the lorry, so playing them all earns one reward.
void OneLevel(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("r2", "red", {0, 0.25f, 0}),
                                                          BrickEntry("r3", "red", {3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// The short waits let a brick land before the next tap; the last one also covers the reward and
// the lorry change.
const char* const kFillOneLorry = "tap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\ntap-brick r3\nwait 3\n";

// Fills the lorry (5 coins), pauses (a write) and quits (another), with a state before and after.
const std::string kEarnAndQuit = std::string("state\n") + kFillOneLorry + "pause\nresume\nstate\nquit\n";

// The save as text rather than as a file, so that the cases below can cut it open and add to it.
std::string SaveText(int level, int coins) {
    return json{{"SaveData100", {{"__type", "SaveData100,Game"}, {"value", {{"level", level}, {"coins", coins}}}}}}
        .dump();
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// a game is started on it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(SimNumbers, AWaitOrFrameCountThatIsNotFiniteNegativeOrPastTheMaximumRunsNothingAndFails) {
    Scratch scratch;
    OneLevel(scratch);
    // The limit is one hour at 60 frames a second, 3600 * 60 = 216000 frames. So 216001 is the
    // first count past it, and 3600.02 s comes to 216001.2 frames.
    for (const char* bad : {"wait 1e308", "wait 1e12", "wait 3600.02", "wait -1", "wait nan", "wait inf", "frames 1e12",
                            "frames 1e300", "frames 216001", "frames -inf", "frames -3"}) {
        SCOPED_TRACE(bad);
        const SimResult run = RunSim(scratch, std::string("state\n") + bad + "\nstate\n");
        EXPECT_EQ(run.exitCode, 1);
        ASSERT_EQ(run.Errors().size(), 1u) << run.Explain();
        // The first four characters, "wait" or "fram", are enough to show that the error names the
        // refused command.
        EXPECT_NE(run.Errors()[0].find(std::string(bad).substr(0, 4)), std::string::npos) << run.Errors()[0];
        // Both states are printed, so the commands after a refused one still run, and the equal
        // frame numbers show that it moved no time at all.
        ASSERT_EQ(run.States().size(), 2u);
        EXPECT_EQ(run.States()[0]["frame"], run.States()[1]["frame"]);
    }
    // The maximum itself is a wait like any other.
    const SimResult hour = RunSim(scratch, "state\nframes 216000\nstate\n");
    ASSERT_EQ(hour.exitCode, 0) << hour.Explain();
    EXPECT_EQ(hour.States()[1]["frame"].get<long long>() - hour.States()[0]["frame"].get<long long>(), 216000);
}

TEST(SimNumbers, AnErrorQuotesOnlyTheStartOfAHugeOrGarbledCommand) {
    Scratch scratch;
    OneLevel(scratch);
    // A million characters, used as a whole command and as the argument of two others, so both
    // ways of quoting are cut short.
    const std::string huge(1'000'000, 'z');
    std::string accents;  // two-byte characters, cut somewhere in the excerpt
    for (int i = 0; i < 1000; ++i) accents += "\xc3\xa9";
    // The accented line is sent twice, once behind a "z" that shifts its characters by one byte.
    // Wherever the excerpt is cut, one of the two lines is cut in the middle of a character. The
    // closing "log" is accepted, so six of the seven lines give an error.
    const SimResult run = RunSim(scratch, huge + "\ntap-brick " + huge + "\nclick " + huge + "\n" + accents +
                                              "\nz" + accents + "\ntap-bric\xeb r1\nlog\n");
    EXPECT_EQ(run.exitCode, 1) << "refused, not crashed on bytes that are not UTF-8";
    ASSERT_EQ(run.Errors().size(), 6u);
    for (const auto& e : run.Errors()) EXPECT_LT(e.size(), 200u) << e.substr(0, 300);
    // The byte EB opens a three-byte character in UTF-8, but a space follows it, so it is replaced
    // by EF BF BD.
    EXPECT_NE(run.Errors()[5].find("tap-bric\xef\xbf\xbd"), std::string::npos) << "printed as U+FFFD";
}

TEST(GameStart, WhenTheGameCannotStartSimAndDemoSayWhyOnStandardErrorAndExitOne) {
    struct Case {
        const char* name;
        void (*prepare)(const Scratch&);
        const char* reason;  // a piece of the log's error
    };
    // A scratch folder starts with an empty level folder, so the second case has nothing to
    // prepare. It differs from the first in its reason: a folder that can be read but lists no
    // level.
    const Case cases[] = {
        {"no level folder", [](const Scratch& s) { fs::remove_all(s.levels()); }, "cannot be read"},
        {"an empty level folder", [](const Scratch&) {}, "level list is empty"},
        {"only a bad level file", [](const Scratch& s) { s.WriteLevelText("01.json", "{"); }, "01.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        c.prepare(scratch);
        const SimResult sim = RunSim(scratch, "state\n");
        EXPECT_EQ(sim.exitCode, 1);
        EXPECT_NE(sim.stderrText.find(c.reason), std::string::npos) << sim.Explain();
        const RunOutput demo = RunDemo(scratch);
        EXPECT_EQ(demo.exitCode, 1);
        EXPECT_NE(demo.err.find(c.reason), std::string::npos) << demo.err;
        // The demo has to give the cause and also say that it did not start.
        EXPECT_NE(demo.err.find("did not start"), std::string::npos) << demo.err;
    }
}

TEST(SaveTroubles, AFailedWriteShowsOnStandardErrorAndFailsTheRun) {
    Scratch scratch;
    OneLevel(scratch);
    // A link into a folder that is not there: nothing to refuse at the start, and the write cannot land.
    fs::create_symlink(scratch.dir() / "gone" / "savegame.json", scratch.save());
    const SimResult run = RunSim(scratch, std::string(kFillOneLorry) + "quit\n");
    // The exit code is the only failure a caller sees without reading standard error, as the
    // commands themselves give no error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Errors().empty()) << "every command went through";
    // The message names the link's own path, not the missing folder it points into.
    EXPECT_NE(run.stderrText.find("Could not write the save file " + scratch.save().string()), std::string::npos)
        << run.Explain();
}

TEST(SaveTroubles, ASaveNestedTooDeepIsMovedAsideAndTheGameStartsClean) {
    Scratch scratch;
    OneLevel(scratch);
    // The brackets are balanced and the record in front of them is a good one, so the depth alone
    // is the reason to refuse it. Had the record been used, the run would show level 2 and 10
    // coins.
    const std::string deep = R"({"SaveData100": {"__type": "SaveData100,Game", "value": {"level": 2, "coins": 5}},)"
                             R"( "other": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    std::ofstream(scratch.save()) << deep;
    const SimResult run = RunSim(scratch, std::string(kFillOneLorry) + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    EXPECT_EQ(run.States().at(0)["level"], 1);
    EXPECT_EQ(run.States().at(0)["coins"], 5) << "the lorry's reward, from a clean start";
    // The same size shows that the damaged save was kept in full and not cut off.
    EXPECT_EQ(fs::file_size(scratch.save().string() + ".damaged"), deep.size());
    // The level stays at 1, as the script never clicks NextButton.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 5}}));
}

TEST(SaveTroubles, ASecondProcessOnTheSaveSaysSoPlaysAndLeavesTheFirstOnesSaveAlone) {
    Scratch scratch;
    OneLevel(scratch);
    scratch.WriteSave(1, 20);
    // The first process: it holds the lock the whole time.
    const int first = ::open((scratch.save().string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    const SimResult second = RunSim(scratch, std::string(kFillOneLorry) + "state\npause\nquit\n");
    ::close(first);
    EXPECT_EQ(second.exitCode, 0) << second.Explain();
    EXPECT_EQ(second.States().at(0)["coins"], 25) << "it plays as usual";
    EXPECT_EQ(second.States().at(0)["saving"], false);
    EXPECT_NE(second.stderrText.find("another process"), std::string::npos) << second.Explain();
    // The 5 coins earned in the second process exist only in its own states.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 20}}));

    // Once the first has gone, the next start writes again.
    const SimResult later = RunSim(scratch, std::string(kFillOneLorry) + "state\nquit\n");
    EXPECT_EQ(later.exitCode, 0) << later.Explain();
    EXPECT_EQ(later.States().at(0)["saving"], true);
    EXPECT_EQ(later.stderrText, "");
    // 20 + 5: this run started from the file as the first process left it, without the reward of
    // the run in between.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 25}}));
}

TEST(SavePath, WhatIsNotARegularFileIsRefusedNamedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const Scratch&)> make;
        const char* kind;
        // Looks at the path again after the run, to show that the thing made there was neither
        // replaced nor emptied.
        std::function<bool(const fs::path&)> stillThere;
    };
    const Case cases[] = {
        {"FIFO", [](const Scratch& s) { ASSERT_EQ(::mkfifo(s.save().c_str(), 0644), 0); }, "a FIFO",
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"folder", [](const Scratch& s) { fs::create_directories(s.save() / "inside"); }, "a folder",
         [](const fs::path& p) { return fs::is_directory(p / "inside"); }},
        // Read whole, it would never end.
        {"device", [](const Scratch& s) { fs::create_symlink("/dev/zero", s.save()); }, "a character device",
         [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }},
        {"loop of links",
         [](const Scratch& s) {
             // Each link points to the other, so following them never reaches a file.
             fs::create_symlink(s.dir() / "other.json", s.save());
             fs::create_symlink(s.save(), s.dir() / "other.json");
         },
         "a loop of symbolic links", [](const fs::path& p) { return fs::is_symlink(p) && fs::is_symlink(fs::read_symlink(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        OneLevel(scratch);
        c.make(scratch);
        // Opening a FIFO to read normally waits for a writer, and there is none here, so it
        // already counts that the run comes to an end.
        const SimResult run = RunSim(scratch, kEarnAndQuit);
        EXPECT_EQ(run.exitCode, 0) << run.Explain();
        ASSERT_EQ(run.States().size(), 2u) << run.Explain();
        EXPECT_EQ(run.States()[0]["saving"], false);
        EXPECT_EQ(run.States()[1]["coins"], 5) << "it plays as usual";
        // The message gives both the path and the kind of thing found there, in the words of the
        // case.
        EXPECT_NE(run.stderrText.find("The save path " + scratch.save().string() + " is " + c.kind), std::string::npos)
            << run.Explain();
        EXPECT_EQ(run.stderrText.find("Could not write"), std::string::npos) << "it does not try";
        EXPECT_TRUE(c.stillThere(scratch.save()));
        EXPECT_FALSE(fs::exists(scratch.save().string() + ".lock")) << "nothing is made beside it";
    }
}

TEST(SavePath, AnOversizedOrAmbiguousSaveIsMovedAsideAndTheGameStartsClean) {
    const std::string record = SaveText(4, 30);
    // The closing brace is cut off, a long "pad" value is added and the brace is put back. The
    // text stays valid JSON with a good record, but its 1048576 letters alone fill 1 MiB, so the
    // whole is past it.
    const std::string big = record.substr(0, record.size() - 1) + ", \"pad\": \"" + std::string(1 << 20, 'x') + "\"}";
    struct Case {
        const char* name;
        std::string text;
    };
    // The doubled key comes from joining the record without its last brace to the record without
    // its first. The text for -0 is written by hand because an int has no negative zero to print.
    // The lowest int is written as a subtraction since 2147483648 itself does not fit in an int.
    const Case cases[] = {
        {"past 1 MiB", big},
        {"a key twice", record.substr(0, record.size() - 1) + ", " + record.substr(1)},
        {"level 0", SaveText(0, 30)},
        {"level -1", SaveText(-1, 30)},
        {"level -0", R"({"SaveData100": {"__type": "SaveData100,Game", "value": {"level": -0, "coins": 30}}})"},
        {"level -2147483648", SaveText(-2147483647 - 1, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        OneLevel(scratch);
        WriteText(scratch.save(), c.text);
        const SimResult run = RunSim(scratch, kEarnAndQuit);
        EXPECT_EQ(run.exitCode, 0) << run.Explain();
        ASSERT_EQ(run.States().size(), 2u) << run.Explain();
        // Nothing is taken over from a refused record, not even the 30 coins, which would be valid
        // by themselves.
        EXPECT_EQ(run.States()[0]["level"], 1);
        EXPECT_EQ(run.States()[0]["coins"], 0);
        // Unlike a path that is no regular file, this one is free again once the save has been
        // moved aside, so the run may write there.
        EXPECT_EQ(run.States()[0]["saving"], true);
        EXPECT_NE(run.stderrText.find("kept as savegame.json.damaged"), std::string::npos) << run.Explain();
        std::ifstream kept(scratch.save().string() + ".damaged", std::ios::binary);
        // Compared byte for byte, so the player's old data can still be recovered from the copy.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
        EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 5}}));
    }
}

TEST(SavePath, ALockFileOfAnotherUserThatCannotBeOpenedMeansNoWriting) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user and to run as a third";
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs setpriv to run the game as another user";
    Scratch scratch;
    OneLevel(scratch);
    scratch.WriteSave(2, 20);
    // The folder is open to everyone: only the lock stands between the run and the save.
    fs::permissions(scratch.dir(), fs::perms::all);
    const fs::path lock = scratch.save().string() + ".lock";
    WriteText(lock, "");
    ASSERT_EQ(::chown(lock.c_str(), 65533, 65533), 0);
    // Only user 65533 may open the lock, while the game below runs as 65534 and is turned away.
    fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
    // The last argument is put in front of the game's command. Clearing the groups matters because
    // the run would otherwise keep the supplementary groups of root.
    const SimResult run =
        RunSim(scratch, kEarnAndQuit, {}, {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    EXPECT_EQ(run.exitCode, 0) << run.Explain();
    ASSERT_EQ(run.States().size(), 2u) << run.Explain();
    EXPECT_EQ(run.States()[0]["level"], 2) << "it reads the save";
    EXPECT_EQ(run.States()[0]["saving"], false);
    EXPECT_NE(run.stderrText.find("cannot be locked"), std::string::npos) << run.Explain();
    EXPECT_NE(run.stderrText.find(lock.string()), std::string::npos) << run.Explain();
    // The file still holds 20 coins although the run earned 5 more, and although the open folder
    // would have let it write.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 2}, {"coins", 20}}));
}

TEST(LevelNumbers, ALevelBelowOneOnTheCommandLineIsAUsageError) {
    Scratch scratch;
    OneLevel(scratch);
    // "-0" has the value 0 and is refused like it; the last value is the lowest an int can hold.
    for (const char* bad : {"0", "-1", "-0", "-2147483648"}) {
        SCOPED_TRACE(bad);
        const SimResult run = RunSim(scratch, "state\n", {"--level", bad});
        // 2 tells a wrong call apart from a run that started and failed, which gives 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.lines.empty()) << "nothing runs";
        EXPECT_NE(run.stderrText.find("--level needs a level number from 1, not '" + std::string(bad) + "'"),
                  std::string::npos)
            << run.stderrText;
    }
    // The lowest number allowed must still work, which shows that the limit is not one too high.
    const SimResult first = RunSim(scratch, "state\n", {"--level", "1"});
    EXPECT_EQ(first.exitCode, 0) << first.Explain();
    EXPECT_EQ(first.States().at(0)["level"], 1);
}
