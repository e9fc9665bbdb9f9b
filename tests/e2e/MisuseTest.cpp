#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "e2e/SimRun.h"

using namespace e2e;

// Numbers, files and neighbours that the headless game must survive: it refuses, says why on the channel a
// caller reads, and fails the run, but never hangs, crashes or loses the save.
namespace {

namespace fs = std::filesystem;

void OneLevel(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("r2", "red", {0, 0.25f, 0}),
                                                          BrickEntry("r3", "red", {3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

const char* const kFillOneLorry = "tap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\ntap-brick r3\nwait 3\n";

}  // namespace

TEST(SimNumbers, AWaitOrFrameCountThatIsNotFiniteNegativeOrPastTheMaximumRunsNothingAndFails) {
    Scratch scratch;
    OneLevel(scratch);
    for (const char* bad : {"wait 1e308", "wait 1e12", "wait 3600.02", "wait -1", "wait nan", "wait inf", "frames 1e12",
                            "frames 1e300", "frames 216001", "frames -inf", "frames -3"}) {
        SCOPED_TRACE(bad);
        const SimResult run = RunSim(scratch, std::string("state\n") + bad + "\nstate\n");
        EXPECT_EQ(run.exitCode, 1);
        ASSERT_EQ(run.Errors().size(), 1u) << run.Explain();
        EXPECT_NE(run.Errors()[0].find(std::string(bad).substr(0, 4)), std::string::npos) << run.Errors()[0];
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
    const std::string huge(1'000'000, 'z');
    std::string accents;  // two-byte characters, cut somewhere in the excerpt
    for (int i = 0; i < 1000; ++i) accents += "\xc3\xa9";
    const SimResult run = RunSim(scratch, huge + "\ntap-brick " + huge + "\nclick " + huge + "\n" + accents +
                                              "\nz" + accents + "\ntap-bric\xeb r1\nlog\n");
    EXPECT_EQ(run.exitCode, 1) << "refused, not crashed on bytes that are not UTF-8";
    ASSERT_EQ(run.Errors().size(), 6u);
    for (const auto& e : run.Errors()) EXPECT_LT(e.size(), 200u) << e.substr(0, 300);
    EXPECT_NE(run.Errors()[5].find("tap-bric\xef\xbf\xbd"), std::string::npos) << "printed as U+FFFD";
}

TEST(GameStart, WhenTheGameCannotStartSimAndDemoSayWhyOnStandardErrorAndExitOne) {
    struct Case {
        const char* name;
        void (*prepare)(const Scratch&);
        const char* reason;  // a piece of the log's error
    };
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
        EXPECT_NE(demo.err.find("did not start"), std::string::npos) << demo.err;
    }
}

TEST(SaveTroubles, AFailedWriteShowsOnStandardErrorAndFailsTheRun) {
    Scratch scratch;
    OneLevel(scratch);
    // A link into a folder that is not there: nothing to refuse at the start, and the write cannot land.
    fs::create_symlink(scratch.dir() / "gone" / "savegame.json", scratch.save());
    const SimResult run = RunSim(scratch, std::string(kFillOneLorry) + "quit\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Errors().empty()) << "every command went through";
    EXPECT_NE(run.stderrText.find("Could not write the save file " + scratch.save().string()), std::string::npos)
        << run.Explain();
}

TEST(SaveTroubles, ASaveNestedTooDeepIsMovedAsideAndTheGameStartsClean) {
    Scratch scratch;
    OneLevel(scratch);
    const std::string deep = R"({"SaveData100": {"__type": "SaveData100,Game", "value": {"level": 2, "coins": 5}},)"
                             R"( "other": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    std::ofstream(scratch.save()) << deep;
    const SimResult run = RunSim(scratch, std::string(kFillOneLorry) + "state\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    EXPECT_EQ(run.States().at(0)["level"], 1);
    EXPECT_EQ(run.States().at(0)["coins"], 5) << "the lorry's reward, from a clean start";
    EXPECT_EQ(fs::file_size(scratch.save().string() + ".damaged"), deep.size());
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
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 20}}));

    // Once the first has gone, the next start writes again.
    const SimResult later = RunSim(scratch, std::string(kFillOneLorry) + "state\nquit\n");
    EXPECT_EQ(later.exitCode, 0) << later.Explain();
    EXPECT_EQ(later.States().at(0)["saving"], true);
    EXPECT_EQ(later.stderrText, "");
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 25}}));
}
