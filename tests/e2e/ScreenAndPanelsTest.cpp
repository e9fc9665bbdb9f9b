#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "e2e/SimRun.h"
#include "support/Wav.h"

using namespace e2e;

namespace {

void ThreeRedsAndABlue(const Scratch& scratch) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("r1", "red", {-4, 0.25f, 0}), BrickEntry("r2", "red", {-2, 0.25f, 0}),
                                          BrickEntry("r3", "red", {0, 0.25f, 0}), BrickEntry("b1", "blue", {3, 0.25f, 0})}),
                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// The visible texts of a state by object name.
std::map<std::string, json> Texts(const json& state) {
    std::map<std::string, json> texts;
    for (const auto& t : state.at("ui")) texts[t.at("name")] = t;
    return texts;
}

std::string TextOf(const json& state, const std::string& name) {
    const auto texts = Texts(state);
    return texts.count(name) ? texts.at(name).at("text").get<std::string>() : std::string("<none>");
}

json SaveFileContents(const Scratch& scratch) {
    std::ifstream in(scratch.save());
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

}  // namespace

// The screen box of a brick is where the game sees it: a tap at its middle takes that brick, in portrait and
// in landscape, and every box lies on the screen below the coin counter.
TEST(ScreenBoxes, ATapInTheMiddleOfABricksBoxTakesThatBrick) {
    for (const char* size : {"540x960", "960x540"}) {
        SCOPED_TRACE(size);
        Scratch scratch;
        ThreeRedsAndABlue(scratch);
        const SimResult first = RunSim(scratch, "state\n", {"--size", size});
        ASSERT_EQ(first.exitCode, 0) << first.Explain();
        const json start = first.States().at(0);
        const json counter = Texts(start).at("Amount").at("rect");
        const json box = BrickIn(start, "b1").at("screen");
        for (const auto& brick : start["bricks"]) {
            const json& s = brick["screen"];
            EXPECT_GE(s[0].get<double>(), 0.0);
            EXPECT_GE(s[1].get<double>(), 0.0);
            EXPECT_LT(s[3].get<double>(), counter[1].get<double>()) << brick["id"];
        }
        const std::string tap = "tap " + std::to_string((box[0].get<double>() + box[2].get<double>()) / 2) + " " +
                                std::to_string((box[1].get<double>() + box[3].get<double>()) / 2) + "\nwait 1\nstate\n";
        const SimResult run = RunSim(scratch, tap, {"--size", size});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_EQ(BrickIn(run.States().at(0), "b1")["state"], "lorry");
        EXPECT_EQ(BrickIn(run.States().at(0), "r3")["state"], "pile");
    }
}

// The top bar names the level; the done panel names it again with the coins the level paid; a lorry that
// drove off is gone from its lane and out of the state's lanes, but keeps its place among the departed.
TEST(Panels, TheLevelIsNamedAndTheDonePanelCountsTheLevelsCoins) {
    Scratch scratch;
    ThreeRedsAndABlue(scratch);
    scratch.WriteSave(1, 7);
    const SimResult run = RunSim(scratch,
                                 "state\ntap-brick r1\nwait 0.8\ntap-brick r2\nwait 0.8\ntap-brick r3\nwait 2.5\n"
                                 "tap-brick b1\nwait 1.5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(TextOf(states[0], "LevelTitle"), "Level 1");
    const json& done = states[1];
    EXPECT_EQ(done["panel"], "GameDonePanel");
    EXPECT_EQ(TextOf(done, "LevelDoneTitle"), "Level 1 done!");
    EXPECT_EQ(TextOf(done, "LevelCoins"), "+5 coins");
    EXPECT_EQ(TextOf(done, "NextButtonLabel"), "Next");
    EXPECT_EQ(TextOf(done, "LevelTitle"), "<none>") << "the in-game panel is hidden";
    ASSERT_EQ(done["departed"].size(), 1u);
}

// Pausing: the pause button (or the application's pause notice) opens the pause panel, which keeps taps off
// the board; its switches flip the settings, which the save keeps under "Settings" next to the progress and
// the next run reads back; restart rebuilds the level and keeps the coins.
TEST(Pause, ThePanelStopsTapsItsSwitchesPersistAndRestartRebuildsTheLevel) {
    Scratch scratch;
    ThreeRedsAndABlue(scratch);
    scratch.WriteSave(1, 7);  // a save of the progress alone: the settings start at their defaults
    const SimResult run = RunSim(scratch,
                                 "state\nclick PauseButton\ntap-brick b1\nwait 1\nstate\n"
                                 "click SoundToggle\nclick SymbolsToggle\nclick SymbolsToggle\nclick HapticsToggle\nclick QualityToggle\nstate\n"
                                 "click ResumeButton\nstate\ntap-brick b1\nwait 1\n"
                                 "pause\nresume\nstate\nclick RestartButton\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0]["settings"], json({{"sound", true}, {"haptics", true}, {"symbols", true}, {"quality", "high"}, {"tips", true}}));

    EXPECT_EQ(states[1]["panel"], "PausePanel");
    EXPECT_EQ(BrickIn(states[1], "b1")["state"], "pile") << "the panel caught the tap";
    EXPECT_EQ(TextOf(states[1], "SoundToggleLabel"), "Sound: On");

    const json changed = {{"sound", false}, {"haptics", false}, {"symbols", true}, {"quality", "low"}, {"tips", true}};
    EXPECT_EQ(states[2]["settings"], changed);
    EXPECT_EQ(TextOf(states[2], "SoundToggleLabel"), "Sound: Off");
    EXPECT_EQ(TextOf(states[2], "HapticsToggleLabel"), "Vibration: Off");
    EXPECT_EQ(TextOf(states[2], "SymbolsToggleLabel"), "Symbols: On");
    EXPECT_EQ(TextOf(states[2], "QualityToggleLabel"), "Quality: Low");

    EXPECT_EQ(states[3]["panel"], "IngamePanel");
    // Losing focus pauses; coming back leaves the panel up until the player resumes.
    EXPECT_EQ(states[4]["panel"], "PausePanel");
    EXPECT_EQ(BrickIn(states[4], "b1")["state"], "lorry");
    EXPECT_EQ(states[5]["panel"], "IngamePanel");
    EXPECT_EQ(BrickIn(states[5], "b1")["state"], "pile");
    EXPECT_EQ(states[5]["coins"], 7);

    // Written with the progress on the pause notice and on quitting.
    const json file = SaveFileContents(scratch);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["Settings"]["value"], changed);
    EXPECT_EQ(file["SaveData100"]["value"]["coins"], 7);

    const SimResult again = RunSim(scratch, "state\n");
    ASSERT_EQ(again.exitCode, 0) << again.Explain();
    EXPECT_EQ(again.States().at(0)["settings"], changed);
}

// A "Settings" key of the wrong shape keeps the defaults and costs the player nothing of the progress.
TEST(Pause, ASettingsKeyOfTheWrongShapeKeepsTheDefaultsAndTheProgress) {
    Scratch scratch;
    ThreeRedsAndABlue(scratch);
    scratch.WriteSave(1, 12);
    json file = SaveFileContents(scratch);
    file["Settings"] = {{"__type", "PlayerSettings,Game"},
                        {"value", {{"sound", "loud"}, {"symbols", false}, {"quality", "ultra"}}}};
    std::ofstream(scratch.save()) << file.dump();
    const SimResult run = RunSim(scratch, "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const json s = run.States().at(0);
    EXPECT_EQ(s["settings"], json({{"sound", true}, {"haptics", true}, {"symbols", false}, {"quality", "high"}, {"tips", true}}));
    EXPECT_EQ(s["coins"], 12);
}

// On level 1 the hand points at the first free brick, pressing now and then, until the first tap.
TEST(Tutorial, TheHandShowsOnLevelOneUntilTheFirstTapAndNotOnOtherLevels) {
    Scratch scratch;
    ThreeRedsAndABlue(scratch);
    scratch.WriteLevel("02.json", LevelEntry(json::array({BrickEntry("g1", "green", {0, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    const auto overlays = [](const json& state) { return state.at("overlays").get<std::vector<std::string>>(); };
    const std::vector<std::string> counter = {"CurrencyCounterOverlay"};
    const std::vector<std::string> withHand = {"CurrencyCounterOverlay", "TipOverlay", "HandOverlay"};

    const SimResult first = RunSim(scratch, "frames 1\nstate\nwait 2\nstate\ntap-brick r3\nframes 1\nstate\n");
    ASSERT_EQ(first.exitCode, 0) << first.Explain();
    ASSERT_EQ(first.States().size(), 3u);
    EXPECT_EQ(overlays(first.States()[0]), withHand);
    EXPECT_EQ(overlays(first.States()[1]), withHand) << "it waits for the player";
    EXPECT_EQ(overlays(first.States()[2]), counter);

    const SimResult second = RunSim(scratch, "frames 1\nstate\n", {"--level", "2"});
    ASSERT_EQ(second.exitCode, 0) << second.Explain();
    EXPECT_EQ(overlays(second.States().at(0)), counter);
}

// The sound switch reaches the mix: with sound off, a tap and its landing are silent in the recorded mix (and
// still listed among the sounds started); with it on, the same second is heard.
TEST(Pause, TheSoundSwitchSilencesTheMix) {
    for (const bool mute : {true, false}) {
        SCOPED_TRACE(mute ? "sound off" : "sound on");
        Scratch scratch;
        ThreeRedsAndABlue(scratch);
        const auto wav = scratch.dir() / "mix.wav";
        const std::string toggle = mute ? "click SoundToggle\n" : "";
        const SimResult run = RunSim(scratch, "click PauseButton\n" + toggle + "click ResumeButton\nwait 0.5\nstate\n"
                                              "tap-brick r3\nwait 1\nstate\n",
                                     {"--audio-out", wav.string()});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        ASSERT_EQ(run.States().size(), 2u);
        const double tapAt = run.States()[0]["t"].get<double>();
        const auto mix = testing_support::Wav::Read(wav);
        ASSERT_GT(mix.seconds(), tapAt + 0.9);
        if (mute) EXPECT_EQ(mix.Rms(tapAt, tapAt + 0.9), 0.0);
        else EXPECT_GT(mix.Rms(tapAt, tapAt + 0.9), 0.001);
        const auto sounds = run.States()[1]["sounds"].get<std::vector<std::string>>();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "tap"), sounds.end());
    }
}
