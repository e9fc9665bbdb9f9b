#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/SimRun.h"
#include "engine/audio/Mixer.h"
#include "support/Wav.h"

using namespace e2e;
using testing_support::Wav;

namespace {

// A blue brick walled in by four others, three of them red for one lorry; a second lane to buy.
void Walled(const Scratch& scratch) {
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("b1", "blue", {0, 0.25f, 0}), BrickEntry("r1", "red", {-1, 0.25f, 0}),
                                               BrickEntry("r2", "red", {1, 0.25f, 0}), BrickEntry("r3", "red", {0, 0.25f, -1}),
                                               BrickEntry("b2", "blue", {0, 0.25f, 1})}),
                                  json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})}),
                                  json::array({{{"pos", {3, 0, -9}}, {"price", 25}}})));
    scratch.WriteSave(1, 30);
}

// A red brick sets the lorry's colour, a blue one spoils it.
void RedThenBlue(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("b1", "blue", {0, 0.25f, 0}),
                                                          BrickEntry("spare", "green", {-4, 0.25f, 4})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// Four red bricks for a lorry of three.
void FourRed(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("r2", "red", {-1, 0.25f, 0}),
                                                          BrickEntry("r3", "red", {1, 0.25f, 0}),
                                                          BrickEntry("r4", "red", {3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
}

// The walled level played to its end: every effect of the game but "fail".
const char* kWalledScript =
    "tap-buy 0\nstate\n"
    "tap-brick b1\nstate\n"
    "tap-brick r1\nwait 1\ntap-brick r2\nwait 1\ntap-brick r3\nwait 0.8\nstate\n"
    "wait 3\nstate\n"
    "tap-brick b1\nwait 1\ntap-brick b2\nwait 1.5\nstate\n"
    "click NextButton\nstate\n";

using Sounds = std::vector<std::vector<std::string>>;

Sounds SoundsPerState(const SimResult& run) {
    Sounds out;
    for (const json& s : run.States()) out.push_back(s.at("sounds").get<std::vector<std::string>>());
    return out;
}

// The script with each wait played frame by frame, a state after every frame: when each sound started.
std::string EveryFrame(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("wait ", 0) == 0) {
            const int frames = static_cast<int>(std::lround(std::stod(line.substr(5)) * 60.0));
            for (int i = 0; i < frames; ++i) out += "frames 1\nstate\n";
        } else {
            out += line + "\nstate\n";
        }
    }
    return out;
}

}  // namespace

TEST(Sounds, AScriptedLevelStartsItsEffectsInTheOrderOfItsEvents) {
    struct Case {
        void (*level)(const Scratch&);
        std::string script;
        Sounds expected;
    };
    const Case cases[] = {
        {Walled,
         kWalledScript,
         {{"buy"},
          {"blocked"},
          {"tap", "land", "tap", "land", "tap", "land", "full"},
          {"coin", "coin", "coin", "coin", "coin"},
          {"tap", "land", "tap", "land", "done"},
          {"button"}}},
        {RedThenBlue,
         "tap-brick r1\nwait 1\nstate\ntap-brick b1\nwait 1\nstate\ntap-brick spare\nwait 1\nstate\n"
         "click RetryButton\nstate\n",
         {{"tap", "land"}, {"tap", "land", "fail"}, {}, {"button"}}},
        // The fourth finds no lorry with room while three are on their way: refused, not taken.
        {FourRed, "tap-brick r1\ntap-brick r2\ntap-brick r3\ntap-brick r4\nstate\n", {{"tap", "tap", "tap", "blocked"}}},
    };
    for (const Case& c : cases) {
        Scratch scratch;
        c.level(scratch);
        const SimResult run = RunSim(scratch, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_EQ(SoundsPerState(run), c.expected) << c.script;
    }
}

TEST(Sounds, TheWavOfAScriptedLevelHoldsEachEffectAtItsGameTimeUnderFullScale) {
    Scratch scratch;
    Walled(scratch);
    const auto wavPath = scratch.dir() / "level.wav";
    // Half a second more, so that the last click is in the file too.
    const SimResult run =
        RunSim(scratch, EveryFrame(std::string("state\n") + kWalledScript + "wait 0.5\n"), {"--audio-out", wavPath.string()});
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    // Each sound started in a frame after the previous state and no later than its own state's time.
    struct Start {
        double earliest, latest;
        std::string name;
    };
    std::vector<Start> started;
    const auto states = run.States();
    for (std::size_t i = 1; i < states.size(); ++i) {
        for (const auto& name : states[i].at("sounds")) {
            started.push_back({states[i - 1].at("t").get<double>(), states[i].at("t").get<double>(), name.get<std::string>()});
        }
    }
    ASSERT_EQ(started.size(), 20u);
    const double end = states.back().at("t").get<double>();

    const Wav wav = Wav::Read(wavPath);
    ASSERT_TRUE(wav.riff);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(static_cast<long long>(wav.samples.size()), std::llround(end * 48000)) << "one sample per 1/48000 s";
    EXPECT_LE(wav.Peak(), static_cast<int>(engine::audio::Mixer::kCeiling * 32767) + 1) << "no clipping";

    EXPECT_EQ(wav.Rms(0.0, started.front().earliest), 0.0) << "silent before the first effect";
    int onTime = 0;
    for (std::size_t i = 0; i < started.size(); ++i) {
        const Start& s = started[i];
        const double after = wav.Rms(s.earliest, s.latest + 0.03);
        EXPECT_GT(after, 0.02) << s.name << " by " << s.latest << " is heard";
        // Where no effect rang just before (none lasts a second), the effect starts with its frame, not earlier.
        if (i == 0 || s.earliest - started[i - 1].latest > 1.1) {
            EXPECT_LT(wav.Rms(s.earliest - 0.03, s.earliest), after / 10) << s.name << " by " << s.latest << " starts on time";
            ++onTime;
        }
    }
    EXPECT_GE(onTime, 2);
}

TEST(Sounds, TheSameScriptWritesTheSameWavAndSoundNeedsNoFile) {
    Scratch scratch;
    Walled(scratch);
    std::vector<std::string> files;
    for (const char* name : {"a.wav", "b.wav"}) {
        scratch.WriteSave(1, 30);
        const SimResult run = RunSim(scratch, kWalledScript, {"--audio-out", (scratch.dir() / name).string()});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        files.push_back(Wav::Read(scratch.dir() / name).bytes);
    }
    ASSERT_GT(files[0].size(), 44u);
    EXPECT_TRUE(files[0] == files[1]) << "the bytes differ";

    const SimResult bad = RunSim(scratch, "state\n", {"--audio-out", (scratch.dir() / "no" / "such" / "x.wav").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.stderrText.find("cannot write the sound file"), std::string::npos) << bad.stderrText;
}
