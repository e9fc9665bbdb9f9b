/*
 * Records what the game's sound effects make audible and measures the resulting WAV: loudness,
 * length and pitch. Record starts the recording, runs one silent frame, calls the given function,
 * runs on for a while and reads the file back, so a sound played first thing begins 1/60 s in.
 * Duration and Crossings then turn samples into seconds and into a number that rises with pitch.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "game/GameFeedback.h"
#include "support/TestWorld.h"
#include "support/Wav.h"

using testing_support::Wav;

namespace {

// The cast cuts off the fraction and the 1 is added back, so a sample at the limit still passes if
// it was rounded up: 29490.3 would give 29491.
constexpr int kCeiling = static_cast<int>(engine::audio::Mixer::kCeiling * 32767) + 1;

// The file name needs current_test_info(), which is null outside a running test; here it is read
// while the fixture is built for one.
struct Feedback : ::testing::Test, testing_support::TestWorld {
    // Tests run side by side: one file each.
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                 ("brickhaul-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                  "-" + std::to_string(::getpid()) + ".wav");

    // What `play` makes heard, recorded from one frame in, for `seconds`.
    Wav Record(const std::function<void()>& play, double seconds) {
        std::string error;
        EXPECT_TRUE(engine::Audio::StartRecording(file, error)) << error;
        // `play` may run frames of its own; those are recorded in addition to `seconds`.
        Frames(1);
        play();
        Step(seconds);
        EXPECT_TRUE(engine::Audio::StopRecording());
        Wav wav = Wav::Read(file);
        std::filesystem::remove(file);
        return wav;
    }

    // Seconds from `from` until the last 10 ms that can still be heard.
    static double Duration(const Wav& wav, double from) {
        // Looks at every window instead of stopping at the first quiet one, so a gap inside a
        // sound does not end it. The result is 0 when nothing is heard.
        double last = from;
        for (double t = from; t < wav.seconds(); t += 0.01) {
            if (wav.Rms(t, t + 0.01) > 0.002) last = t + 0.01;
        }
        return last - from;
    }

    // Sign changes per second in [from, to): proportional to the pitch of one and the same sound.
    static double Crossings(const Wav& wav, double from, double to) {
        // A plain tone of 1000 Hz changes sign twice a cycle, so 0.025 s holds about 50 changes
        // and gives 2000. The samples are indexed unchecked: `to` must lie within the recording.
        const auto a = static_cast<std::size_t>(from * wav.rate), z = static_cast<std::size_t>(to * wav.rate);
        int n = 0;
        for (std::size_t i = a + 1; i < z; ++i) n += (wav.samples[i - 1] < 0) != (wav.samples[i] < 0);
        return n / (to - from);
    }
};

}  // namespace

TEST_F(Feedback, EveryEffectIsHeardBrieflyAndUnderFullScale) {
    const Sfx all[] = {Sfx::Tap, Sfx::Blocked, Sfx::Land, Sfx::Full, Sfx::Coin,
                       Sfx::Fail, Sfx::Done, Sfx::Buy, Sfx::Button};
    for (const Sfx sfx : all) {
        // The 1.5 s recorded are longer than the 1.2 s allowed below, so an effect that is too
        // long shows up instead of being cut off.
        const Wav wav = Record([&] { GameFeedback::Play(sfx); }, 1.5);
        const double start = 1.0 / 60.0;
        EXPECT_EQ(wav.Rms(0.0, start), 0.0) << GameFeedback::Name(sfx);
        EXPECT_GT(wav.Rms(start, start + 0.02), 0.02) << GameFeedback::Name(sfx) << " is heard at once";
        EXPECT_GT(wav.Peak(), 32767 / 6) << GameFeedback::Name(sfx);
        EXPECT_LE(wav.Peak(), kCeiling) << GameFeedback::Name(sfx);
        const double length = Duration(wav, start);
        EXPECT_GT(length, 0.02) << GameFeedback::Name(sfx);
        EXPECT_LT(length, 1.2) << GameFeedback::Name(sfx) << " is short";
    }
}

TEST_F(Feedback, ACoinBurstOverALandingOfAFullLorryStaysUnderFullScale) {
    const Wav wav = Record(
        [&] {
            GameFeedback::Play(Sfx::Tap);
            GameFeedback::Play(Sfx::Land);
            GameFeedback::Play(Sfx::Full);
            GameFeedback::Play(Sfx::Button);
            GameFeedback::CoinsArrived(5);
            Frames(2);
            GameFeedback::Play(Sfx::Land);
            GameFeedback::CoinsArrived(5);
        },
        1.0);
    EXPECT_LE(wav.Peak(), kCeiling);
    EXPECT_GT(wav.Peak(), 32767 / 2) << "the pile-up is loud, only limited";
}

TEST_F(Feedback, CoinsOfOneBurstTickHigherAndHigherAndTheNextBurstStartsLowAgain) {
    constexpr int kGapFrames = 9;  // 0.15 s: one tick has faded before the next
    std::vector<double> starts;
    const Wav wav = Record(
        [&] {
            for (int i = 0; i < 4; ++i) {
                // Runtime time doubles as the position in the recording, because this test records
                // once, from its very first frame.
                starts.push_back(engine::Runtime::Get().time());
                GameFeedback::CoinsArrived(1);
                Frames(kGapFrames);
            }
            // The pause ends the burst, so the fifth coin has to start from the low tick again.
            Step(1.0);
            starts.push_back(engine::Runtime::Get().time());
            GameFeedback::CoinsArrived(1);
        },
        0.3);
    std::vector<double> pitch;
    for (double t : starts) pitch.push_back(Crossings(wav, t, t + 0.025));
    // Three rises of at least 5% put the fourth coin some 16% above the first, well clear of the
    // 3% allowed for the fifth.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_GT(pitch[i], pitch[i - 1] * 1.05) << "coin " << i;
    EXPECT_NEAR(pitch[4], pitch[0], pitch[0] * 0.03) << "a new burst";
}

TEST_F(Feedback, WithSoundSwitchedOffNothingIsHeardButTheEffectsAreStillListed) {
    engine::Audio::SetEnabled(false);
    const Wav wav = Record([&] { GameFeedback::Play(Sfx::Land); }, 0.5);
    EXPECT_EQ(wav.Peak(), 0);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(engine::Audio::Started().size(), 1u);
    EXPECT_EQ(engine::Audio::Get(engine::Audio::Started()[0])->name, "land");
}
