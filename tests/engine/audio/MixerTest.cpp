/*
 * Checks the mixer and the synth by rendering into plain buffers and measuring them, with no audio
 * device involved. Sounds are started on a mixer, Render pulls samples and advances the mixer's
 * clock by the number of frames asked for, and the tests look at peaks or count sign changes in
 * the result. Start positions are given on that clock, so a buffer index has to be offset by what
 * was rendered earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

using engine::audio::Mixer;
using engine::audio::Sound;

namespace {

Sound Constant(float level, int samples) { return {"constant", std::vector<float>(static_cast<std::size_t>(samples), level)}; }

// Consecutive calls continue where the last one stopped, as the mixer keeps its clock and voices
// between them.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.Render(out.data(), frames);
    return out;
}

// Loudest absolute sample in the half-open range from..to; the end is clamped to the buffer, and
// an empty range gives 0.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

}  // namespace

TEST(Mixer, EveryVoiceAtFullScaleAtOnceStaysUnderTheCeilingWithoutGoingSilent) {
    auto mixer = std::make_unique<Mixer>();
    // A full-scale square wave, the worst a patch can make.
    Sound square{"square", {}};
    for (int i = 0; i < 4800; ++i) square.samples.push_back((i / 50) % 2 ? 1.0f : -1.0f);
    // All voices start together and in phase, so without limiting their sum would reach kVoices
    // times full scale.
    for (int i = 0; i < Mixer::kVoices; ++i) mixer->Play(square, 0, 1.0f, 1.0f);
    std::vector<std::int16_t> out(4800);
    mixer->Render(out.data(), static_cast<int>(out.size()));
    int peak = 0;
    for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The cast drops the fraction, so the extra 1 leaves room for a peak rounded up to the next
    // integer.
    EXPECT_LE(peak, static_cast<int>(Mixer::kCeiling * 32767.0f) + 1);
    EXPECT_GT(peak, 20000) << "limited, not lost";
}

TEST(Mixer, AStartOnTheRenderClockWaitsForItsSampleAcrossRenderCalls) {
    auto mixer = std::make_unique<Mixer>();
    const Sound one = Constant(0.5f, 100);
    mixer->Play(one, 0, 1.0f, 1.0f, 700);
    // The first call covers samples 0 to 599 and the second 600 to 1199. The start at 700 is
    // therefore index 100 of the second buffer, and 100 samples later the sound ends at index 200.
    const auto first = Render(*mixer, 600);
    const auto second = Render(*mixer, 600);
    EXPECT_EQ(Peak(first), 0.0f);
    EXPECT_EQ(Peak(second, 0, 100), 0.0f) << "silent up to sample 700";
    EXPECT_GT(Peak(second, 100, 101), 0.0f) << "sounds from sample 700 on";
    EXPECT_GT(Peak(second, 198, 199), 0.0f);
    EXPECT_EQ(Peak(second, 200), 0.0f) << "and ends after its 100 samples";
    EXPECT_EQ(mixer->clock(), 1200);
}

TEST(Mixer, GroupVolumesAndTheMuteScaleOnlyWhatTheyCover) {
    struct Case {
        float effects, ui;
        bool muted;
        bool effectsHeard, uiHeard;
    };
    const Case cases[] = {{1, 1, false, true, true}, {0, 1, false, false, true}, {1, 0, false, true, false},
                          {1, 1, true, false, false}};
    const Sound one = Constant(0.3f, 2000);
    for (const Case& c : cases) {
        auto mixer = std::make_unique<Mixer>();
        mixer->SetGroupVolume(0, c.effects);
        mixer->SetGroupVolume(1, c.ui);
        mixer->SetMuted(c.muted);
        Render(*mixer, 480);  // muting fades in a few milliseconds
        mixer->Play(one, 0, 1.0f, 1.0f, 480);
        mixer->Play(one, 1, 1.0f, 1.0f, 1480);  // the ui sound alone from 2000 samples on
        // Index 0 is clock 480, so the effects sound fills indices 0 to 1999 and the ui sound 1000
        // to 2999. The windows checked below, before 900 and from 2100, each hold one group alone.
        const auto out = Render(*mixer, 3000);
        EXPECT_EQ(Peak(out, 0, 900) > 0.0f, c.effectsHeard) << c.effects << " " << c.ui << " " << c.muted;
        EXPECT_EQ(Peak(out, 2100) > 0.0f, c.uiHeard) << c.effects << " " << c.ui << " " << c.muted;
    }
}

TEST(Mixer, MutingASoundFadesItOutWithinMillisecondsInsteadOfCuttingIt) {
    auto mixer = std::make_unique<Mixer>();
    const Sound one = Constant(0.5f, 48000);
    mixer->Play(one, 0, 1.0f, 1.0f);
    // Gets the sound going at full level first, so the fade is measured on a voice already
    // playing.
    Render(*mixer, 100);
    mixer->SetMuted(true);
    const auto out = Render(*mixer, 1000);
    EXPECT_GT(out[0], 0.3f);
    EXPECT_LT(out[0] - out[1], 0.01f) << "no step";
    // 240 samples at 48000 per second are 5 ms.
    EXPECT_EQ(Peak(out, 240), 0.0f) << "silent after 5 ms";
}

TEST(Mixer, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    auto mixer = std::make_unique<Mixer>();
    engine::audio::Patch tone{{engine::audio::Tone{}}};
    // 0.1 s is 4800 samples at 48000 per second; at pitch two they are used up after 2400.
    tone.tones[0].length = 0.1f;
    tone.tones[0].sustain = 1.0f;
    const Sound a{"a", engine::audio::Synth::Render(tone, engine::audio::kSampleRate)};
    mixer->Play(a, 0, 1.0f, 2.0f, 0);
    const auto out = Render(*mixer, 4800);
    int crossings = 0;
    // A cycle changes sign twice. At 880 Hz the 2300 samples hold about 42 cycles, or 84 changes;
    // one change more or less shifts the result by about 10 Hz, hence the tolerance of 25.
    for (std::size_t i = 1; i < 2300; ++i) crossings += (out[i - 1] < 0.0f) != (out[i] < 0.0f);
    EXPECT_NEAR(crossings / 2.0 / (2300.0 / 48000.0), 880.0, 25.0);
    // The two windows sit either side of the expected end at 2400, with a few samples to spare.
    EXPECT_GT(Peak(out, 2300, 2390), 0.0f);
    EXPECT_EQ(Peak(out, 2410), 0.0f);
}

TEST(Mixer, MoreStartsThanVoicesTakeTheOldestVoice) {
    auto mixer = std::make_unique<Mixer>();
    const Sound quiet = Constant(0.01f, 48000);
    const Sound loud = Constant(0.5f, 48000);
    for (int i = 0; i < Mixer::kVoices; ++i) mixer->Play(quiet, 0, 1.0f, 1.0f);
    Render(*mixer, 100);
    // All voices are busy, so this start has to replace one; at 50 times the level of a quiet
    // voice it stands out in the mix.
    mixer->Play(loud, 0, 1.0f, 1.0f);
    const auto out = Render(*mixer, 100);
    EXPECT_EQ(mixer->activeVoices(), Mixer::kVoices);
    EXPECT_GT(Peak(out), 0.3f) << "the newest start is heard";
}

TEST(Synth, PatchesRenderTheSameSamplesEveryTimeAndSweepTheirPitch) {
    engine::audio::Tone sweep;
    sweep.length = 0.5f;
    sweep.fromHz = 200.0f;
    sweep.toHz = 800.0f;
    sweep.sustain = 1.0f;
    engine::audio::Tone noise;
    noise.wave = engine::audio::Waveform::Noise;
    // Equal ends keep the noise from sweeping, so the change in rate measured below comes from the
    // other tone.
    noise.fromHz = noise.toHz = 3000.0f;
    const engine::audio::Patch patch{{sweep, noise}};
    const auto a = engine::audio::Synth::Render(patch, 48000);
    EXPECT_EQ(a, engine::audio::Synth::Render(patch, 48000));
    // 0.5 s at 48000 per second: the sweep sets the length of the whole patch.
    ASSERT_EQ(a.size(), 24000u);
    // Estimates the frequency in Hz over a stretch of samples as half the sign changes divided by
    // its duration.
    auto rate = [&](std::size_t from, std::size_t to) {
        int crossings = 0;
        for (std::size_t i = from + 1; i < to; ++i) crossings += (a[i - 1] < 0.0f) != (a[i] < 0.0f);
        return crossings / 2.0 / (static_cast<double>(to - from) / 48000.0);
    };
    // A straight-line rise from 200 to 800 Hz would already stand at 350 at sample 6000, a quarter
    // of the way, so the bound of 320 also asks for a sweep that climbs slowly at first.
    EXPECT_LT(rate(6000, 8400), 320.0) << "low at the start";
    EXPECT_GT(rate(21000, 23400), 650.0) << "high at the end";
    EXPECT_NEAR(a.back(), 0.0f, 1e-3f) << "released to silence, no click at the end";
}
