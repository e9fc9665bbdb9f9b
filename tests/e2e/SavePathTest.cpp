/*
 * Plays one short script against scratch folders whose save path is unusual in some way, then
 * checks the states the game printed, its messages on stderr and what is left on disk. The script
 * earns coins and gives the game two occasions to write, so the file afterwards tells whether it
 * wrote. The last test sets up no save and tries level numbers on the command line instead.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e/SimRun.h"

using namespace e2e;

// What stands at the save path, and what the level numbers say, as the headless game meets them: it plays on,
// says why it cannot save, never hangs or replaces what is there, and never plays a level number below 1.
namespace {

namespace fs = std::filesystem;

void OneLevel(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("r2", "red", {0, 0.25f, 0}),
                                                          BrickEntry("r3", "red", {3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// Fills the lorry (5 coins), pauses (a write) and quits (another).
const char* const kEarnAndQuit =
    "state\ntap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\ntap-brick r3\nwait 3\npause\nresume\nstate\nquit\n";

// Takes any level number, including those the game refuses. The text is one JSON object from its
// first character to its last, which lets a test cut off either brace to add or join members.
std::string SaveText(int level, int coins) {
    return json{{"SaveData100", {{"__type", "SaveData100,Game"}, {"value", {{"level", level}, {"coins", coins}}}}}}
        .dump();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(SavePath, WhatIsNotARegularFileIsRefusedNamedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const Scratch&)> make;
        const char* kind;
        std::function<bool(const fs::path&)> stillThere;
    };
    // Each case puts something at the save path, gives the words the message must use for it, and
    // checks that it survived the run. The FIFO has no writer, so an ordinary blocking open for
    // reading would wait for ever.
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
             // A link may be made before its target exists, so the first one dangles until the
             // second points back at it and closes the loop.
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
        const SimResult run = RunSim(scratch, kEarnAndQuit);
        EXPECT_EQ(run.exitCode, 0) << run.Explain();
        ASSERT_EQ(run.States().size(), 2u) << run.Explain();
        EXPECT_EQ(run.States()[0]["saving"], false);
        EXPECT_EQ(run.States()[1]["coins"], 5) << "it plays as usual";
        EXPECT_NE(run.stderrText.find("The save path " + scratch.save().string() + " is " + c.kind), std::string::npos)
            << run.Explain();
        EXPECT_EQ(run.stderrText.find("Could not write"), std::string::npos) << "it does not try";
        EXPECT_TRUE(c.stillThere(scratch.save()));
        EXPECT_FALSE(fs::exists(scratch.save().string() + ".lock")) << "nothing is made beside it";
    }
}

TEST(SavePath, AnOversizedOrAmbiguousSaveIsMovedAsideAndTheGameStartsClean) {
    const std::string record = SaveText(4, 30);
    // The closing brace is dropped, a pad of 1 << 20 = 1048576 characters is added and the brace
    // is put back. The text stays valid JSON, so that its size is what gets it refused.
    const std::string big = record.substr(0, record.size() - 1) + ", \"pad\": \"" + std::string(1 << 20, 'x') + "\"}";
    struct Case {
        const char* name;
        std::string text;
    };
    // The doubled key joins the record without its last brace to the record without its first,
    // giving one object with SaveData100 twice. Level -0 is spelled out because an int has no
    // negative zero and would print as 0. The smallest int is written as a subtraction because
    // 2147483648 alone does not fit an int.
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
        EXPECT_EQ(run.States()[0]["level"], 1);
        EXPECT_EQ(run.States()[0]["coins"], 0);
        // With the bad file moved away the path is free, so this same run can save; the 5 coins it
        // writes are counted from 0, not from the file's 30.
        EXPECT_EQ(run.States()[0]["saving"], true);
        EXPECT_NE(run.stderrText.find("kept as savegame.json.damaged"), std::string::npos) << run.Explain();
        std::ifstream kept(scratch.save().string() + ".damaged", std::ios::binary);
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
    // The lock belongs to user 65533 and is opened to its owner alone, while the game runs as
    // 65534, so the game can see the file but not open it.
    ASSERT_EQ(::chown(lock.c_str(), 65533, 65533), 0);
    fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
    const SimResult run =
        RunSim(scratch, kEarnAndQuit, {}, {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    EXPECT_EQ(run.exitCode, 0) << run.Explain();
    ASSERT_EQ(run.States().size(), 2u) << run.Explain();
    EXPECT_EQ(run.States()[0]["level"], 2) << "it reads the save";
    EXPECT_EQ(run.States()[0]["saving"], false);
    EXPECT_NE(run.stderrText.find("cannot be locked"), std::string::npos) << run.Explain();
    EXPECT_NE(run.stderrText.find(lock.string()), std::string::npos) << run.Explain();
    // Neither the pause nor the quit may have reached the file.
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 2}, {"coins", 20}}));
}

TEST(LevelNumbers, ALevelBelowOneOnTheCommandLineIsAUsageError) {
    Scratch scratch;
    OneLevel(scratch);
    // As a number -0 equals 0, but the message has to quote it as it was typed.
    for (const char* bad : {"0", "-1", "-0", "-2147483648"}) {
        SCOPED_TRACE(bad);
        const SimResult run = RunSim(scratch, "state\n", {"--level", bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.lines.empty()) << "nothing runs";
        EXPECT_NE(run.stderrText.find("--level needs a level number from 1, not '" + std::string(bad) + "'"),
                  std::string::npos)
            << run.stderrText;
    }
    // The lowest number allowed, given through the same option, shows that the refusals above come
    // from the value.
    const SimResult first = RunSim(scratch, "state\n", {"--level", "1"});
    EXPECT_EQ(first.exitCode, 0) << first.Explain();
    EXPECT_EQ(first.States().at(0)["level"], 1);
}
