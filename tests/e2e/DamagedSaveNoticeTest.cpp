/*
 * Starts the simulator on a damaged, a good or an absent save and reads what the player is told,
 * on screen and on standard error. A damaged save must be kept under a new name that the notice
 * gives, and the notice must go away again. The other two starts must stay silent. Each run gets
 * its own scratch folder, so no kept copy carries over to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

void OneLevel(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("r2", "blue", {3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// The notice on screen, on one line as the player reads it; empty when none shows.
std::string NoticeIn(const json& state) {
    // The text may be wrapped on screen, so line breaks become spaces before it is compared with
    // the one-line message.
    for (const json& text : state["ui"]) {
        if (text["name"] != "SaveNoticeText") continue;
        std::string line = text["text"];
        for (char& c : line) {
            if (c == '\n') c = ' ';
        }
        return line;
    }
    return {};
}

// The search resumes one character after each match, so overlapping matches count too; an absent
// part gives 0.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(DamagedSaveNotice, TellsThePlayerOnceOnTheFirstScreenAndOnStandardErrorNamingTheKeptCopy) {
    struct Case {
        const char* what;
        bool olderCopy;  // a .damaged copy from before is there already
        const char* kept;
        const char* later;  // after the first screen: what takes the notice away
    };
    // In the second case the plain .damaged name is taken, so the copy must go to .damaged.1. Each
    // script adds two snapshots to the first one, which makes the three expected below.
    for (const Case c : {Case{"first damage, then a restart", false, "savegame.json.damaged",
                              "wait 2\nstate\npause\nclick RestartButton\nwait 1\nstate\n"},
                         Case{"damaged again, then a while", true, "savegame.json.damaged.1",
                              "wait 2\nstate\nwait 7\nstate\n"}}) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        OneLevel(scratch);
        // The JSON stops right after a key, so it cannot be parsed. The temporary stream closes at
        // the end of the statement, which puts the text on disk before the simulator starts.
        std::ofstream(scratch.save()) << "{\"SaveData100\": ";
        if (c.olderCopy) std::ofstream(scratch.save().string() + ".damaged") << "older";
        const SimResult run = RunSim(scratch, std::string("state\n") + c.later + "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_TRUE(run.Errors().empty()) << run.Explain();
        const std::string notice = std::string("Your saved game could not be read and was kept as ") + c.kept +
                                   "; a new game was started.";
        const auto states = run.States();
        ASSERT_EQ(states.size(), 3u) << run.Explain();
        EXPECT_EQ(NoticeIn(states[0]), notice);
        EXPECT_EQ(NoticeIn(states[1]), notice) << "still there two seconds on";
        EXPECT_EQ(NoticeIn(states[2]), "") << "told once a run, for a few seconds";
        // The prefix and the closing line break pin the whole message, and the count of 1 also
        // fails if it is repeated.
        EXPECT_EQ(Occurrences(run.stderrText, "brickhaul: " + notice + "\n"), 1u) << run.stderrText;
        EXPECT_TRUE(std::filesystem::exists(scratch.dir() / c.kept));
    }
}

TEST(DamagedSaveNotice, AGoodSaveOrNoSaveSaysNothing) {
    for (const bool saved : {false, true}) {
        Scratch scratch;
        OneLevel(scratch);
        if (saved) scratch.WriteSave(1, 7);
        const SimResult run = RunSim(scratch, "state\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_EQ(NoticeIn(run.States().at(0)), "");
        EXPECT_EQ(run.stderrText.find("saved game"), std::string::npos) << run.stderrText;
    }
}

}  // namespace
