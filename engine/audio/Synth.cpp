/*
 * Turns a patch into samples by adding its tones, one after another, into a buffer long enough for
 * the latest end. Each tone computes its swept pitch per sample, makes a wave or filtered noise
 * from it, and scales that by the gain and envelope. The sum is not limited, so overlapping tones
 * can exceed 1.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The phase counts cycles, and its fraction picks the point in the wave. Noise has no phase and is
// made in Render.
float Wave(Waveform wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
        case Waveform::Noise: break;
    }
    return 0.0f;
}

}  // namespace

float Synth::Envelope(const Tone& tone, float t) {
    if (t < 0.0f || t >= tone.length) return 0.0f;
    float level;
    // With no attack this branch is not taken, so nothing divides by zero.
    if (t < tone.attack) {
        level = t / tone.attack;
    } else {
        const float since = t - tone.attack;
        // Down to about 1% of the way above the sustain level after `decay` seconds.
        const float fall = tone.decay > 0.0f ? std::exp(-4.6f * since / tone.decay) : 0.0f;
        level = tone.sustain + (1.0f - tone.sustain) * fall;
    }
    const float untilEnd = tone.length - t;
    // The release scales whatever level has been reached, so it also fades a tone still in its
    // attack or decay.
    if (tone.release > 0.0f && untilEnd < tone.release) level *= untilEnd / tone.release;
    return level;
}

std::vector<float> Synth::Render(const Patch& patch, int sampleRate, std::uint32_t noiseSeed) {
    float end = 0.0f;
    for (const Tone& tone : patch.tones) end = std::max(end, tone.at + tone.length);
    std::vector<float> out(static_cast<std::size_t>(std::ceil(end * static_cast<float>(sampleRate))), 0.0f);
    const double dt = 1.0 / sampleRate;
    // The generator's state carries on from tone to tone, so adding a noise tone changes the noise
    // of those after it.
    std::uint32_t noise = noiseSeed ? noiseSeed : 1;
    for (const Tone& tone : patch.tones) {
        const auto first = static_cast<std::size_t>(std::lround(tone.at * static_cast<float>(sampleRate)));
        const auto count = static_cast<std::size_t>(std::lround(tone.length * static_cast<float>(sampleRate)));
        const double ratio = tone.fromHz > 0.0f && tone.toHz > 0.0f ? static_cast<double>(tone.toHz) / tone.fromHz : 1.0;
        double phase = 0.0;
        float lowpass = 0.0f;
        // Start and length are rounded separately and can overshoot the buffer: 0.5 and 1.5
        // samples become 1 and 2, but the buffer holds 2.
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) * dt;
            const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
            // Equal times give equal ratios: halfway from 440 to 880 Hz is about 622 Hz.
            double hz = tone.fromHz * std::pow(ratio, along);
            if (tone.vibratoDepth > 0.0f) hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
            float v;
            if (tone.wave == Waveform::Noise) {
                noise = noise * 1664525u + 1013904223u;
                const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
                const float k = static_cast<float>(1.0 - std::exp(-kTwoPi * hz * dt));
                lowpass += k * (white - lowpass);
                v = lowpass;
            } else {
                v = Wave(tone.wave, phase);
                // Summing steps keeps the wave continuous while the pitch changes.
                phase += hz * dt;
            }
            out[first + i] += v * tone.gain * Envelope(tone, static_cast<float>(t));
        }
    }
    return out;
}

}  // namespace engine::audio
