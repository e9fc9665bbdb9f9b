/*
 * Plays the headless game by script and checks that a save code carries progress from one scratch
 * folder to another. The first test reads a code out of one run, then gives it to two fresh
 * folders, once in mid-game with load-code and once at the start with --load-code. The second test
 * spoils a good code in several ways and checks that the states and the save stay as they were.
 * Runs that share a Scratch share its save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

void TwoLevels(const Scratch& scratch) {
    for (const char* file : {"01.json", "02.json"}) {
        scratch.WriteLevel(file, LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                         BrickEntry("r2", "blue", {3, 0.25f, 0})}),
                                            json::array({LaneEntry({{-3, 0, -6}})})));
    }
}

std::string TextOf(const json& state, const std::string& name) {
    for (const json& text : state["ui"]) {
        if (text["name"] == name) return text["text"];
    }
    return {};
}

// Picks the n-th code a run printed, counting from 0. Lines without a code do not move the count:
// for n = 1 the first code compares 0 with 1, the second 1 with 1. Too few codes give an empty
// string, which the callers' length check of 24 catches.
std::string CodeIn(const SimResult& run, std::size_t n) {
    std::size_t seen = 0;
    for (const json& line : run.lines) {
        if (line.contains("saveCode") && seen++ == n) return line["saveCode"];
    }
    return {};
}

}  // namespace

TEST(SaveCode, TheCodeOfOneSaveBringsLevelCoinsAndSettingsToAnotherInPlayAndAtTheStart) {
    Scratch from;
    TwoLevels(from);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game reads it.
    std::ofstream(from.save()) << R"({"SaveData100": {"__type": "SaveData100,Game", "value": {"level": 2, "coins": 45}},)"
                               << R"( "Daily": {"__type": "DailyStreak,Game", "value": {"day": "2027-01-03", "streak": 4}}})";
    // The first code is taken before the two switches are flipped and the second after, so it is
    // the second that carries sound off and low quality.
    const SimResult shown = RunSim(from, "save-code\nclick PauseButton\nclick SoundToggle\nclick QualityToggle\nsave-code\n"
                                         "click SaveCodeButton\nstate\nclick SaveCodeBackButton\nstate\nquit\n");
    ASSERT_EQ(shown.exitCode, 0) << shown.Explain();
    const std::string code = CodeIn(shown, 1);
    ASSERT_EQ(code.size(), 24u) << shown.Explain();
    EXPECT_NE(CodeIn(shown, 0), code) << "the sound switch is part of the code";
    const auto screens = shown.States();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0]["panel"], "SaveCodePanel");
    std::string grouped = TextOf(screens[0], "SaveCodeText");
    std::erase_if(grouped, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_EQ(grouped, code) << "the pause panel's button shows the same code";
    EXPECT_EQ(screens[1]["panel"], "PausePanel");

    // Another device, in play: the code replaces its progress and its level comes up at once, saved.
    Scratch to;
    TwoLevels(to);
    const SimResult loaded = RunSim(to, "state\nload-code " + code + "\nstate\nclick PauseButton\nwait 1\nstate\nquit\n",
                                    {"--date", "2027-01-04"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.Explain();
    ASSERT_EQ(loaded.States().size(), 3u);
    EXPECT_EQ(loaded.States()[0]["level"], 1);
    EXPECT_TRUE(std::any_of(loaded.lines.begin(), loaded.lines.end(),
                            [](const json& l) { return l == json{{"loaded", true}}; }));
    const json after = loaded.States()[1];
    EXPECT_EQ(after["level"], 2);
    EXPECT_EQ(after["coins"], 45);
    // This state follows load-code with no wait, so the counter on the screen has to jump to 45
    // rather than count up to it.
    EXPECT_EQ(after["counter"], 45);
    EXPECT_EQ(after["settings"]["sound"], false);
    EXPECT_EQ(after["settings"]["quality"], "low");
    EXPECT_EQ(after["panel"], "IngamePanel");
    EXPECT_EQ(TextOf(after, "LevelTitle"), "Level 2");
    EXPECT_EQ(to.ReadSave(), (json{{"level", 2}, {"coins", 45}}));
    std::string daily;
    const json paused = loaded.States()[2];
    for (const json& text : paused["ui"]) {
        if (std::string(text["text"]).starts_with("Daily")) daily = text["text"];
    }
    EXPECT_EQ(daily, "Daily x4") << "the streak came with the code (a day after its last)";

    // And at the start, in groups as the screen shows it.
    Scratch start;
    TwoLevels(start);
    const SimResult started = RunSim(start, "state\nquit\n", {"--load-code", TextOf(screens[0], "SaveCodeText")});
    ASSERT_EQ(started.exitCode, 0) << started.Explain();
    EXPECT_EQ(started.States().at(0)["level"], 2);
    EXPECT_EQ(started.States().at(0)["coins"], 45);
    EXPECT_EQ(started.States().at(0)["settings"]["sound"], false);
}

TEST(SaveCode, ABadTruncatedOrTamperedCodeChangesNothingAndSaysWhatIsWrong) {
    Scratch scratch;
    TwoLevels(scratch);
    scratch.WriteSave(1, 20);
    const SimResult made = RunSim(scratch, "save-code\nquit\n");
    const std::string good = CodeIn(made, 0);
    ASSERT_EQ(good.size(), 24u) << made.Explain();
    std::string tampered = good;
    // Each replacement must really differ from what was there: a Z becomes Y, anything else
    // becomes Z. The length stays 24, so a wrong length cannot be the reason for the refusal.
    tampered[3] = tampered[3] == 'Z' ? 'Y' : 'Z';
    tampered[9] = tampered[9] == 'Z' ? 'Y' : 'Z';
    struct Case {
        std::string code;
        const char* says;
    };
    const Case cases[] = {
        {"", "none given"},
        {good.substr(0, 18), "it has 18 characters, a code has 24 (is a part missing?)"},
        {good.substr(0, 6) + "I" + good.substr(7), "'I' (character 7) is not one of"},
        {good.substr(0, 12) + (good[12] == '7' ? "8" : "7") + good.substr(13), "mistyped"},
        {tampered, "save code: "},
        {"ABCD EFGH JKMN PQRS TVWX YZ23", "save code: "},
    };
    std::string script = "state\n";
    // One state before and one after each code: six cases give seven states, and a code that
    // slipped through would show in the state right after it.
    for (const Case& c : cases) script += "load-code " + c.code + "\nstate\n";
    const SimResult run = RunSim(scratch, script + "quit\n");
    EXPECT_EQ(run.exitCode, 1) << "a refused code fails the run, as any refused command";
    const auto errors = run.Errors();
    ASSERT_EQ(errors.size(), std::size(cases)) << run.Explain();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(cases[i].says), std::string::npos) << cases[i].code << ": " << errors[i];
    }
    for (const json& state : run.States()) {
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["coins"], 20);
        EXPECT_EQ(state["settings"]["sound"], true);
    }
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 20}}));

    // At the start: a usage error before anything is read or written.
    const SimResult refused = RunSim(scratch, "state\nquit\n", {"--load-code", good.substr(1)});
    // Exit code 2 sets this usage error apart from the 1 of a code refused in play.
    EXPECT_EQ(refused.exitCode, 2) << refused.Explain();
    EXPECT_NE(refused.stderrText.find("--load-code: save code: it has 23 characters"), std::string::npos)
        << refused.stderrText;
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 1}, {"coins", 20}}));
}
