#pragma once
#include <vector>

namespace engine::audio {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One voice of a patch: a wave whose pitch sweeps exponentially from `fromHz` to `toHz` over its length,
// shaped by an attack / decay / sustain / release envelope. Noise takes `fromHz`..`toHz` as the cut-off of a
// one-pole low-pass, so a sweep darkens or brightens it.
struct Tone {
    Waveform wave = Waveform::Sine;
    float at = 0.0f;       // seconds after the patch starts
    float length = 0.1f;   // seconds, release included
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float gain = 0.5f;     // peak of the envelope
    float attack = 0.002f;
    float decay = 0.05f;   // exponential fall from the peak towards `sustain`
    float sustain = 0.0f;  // level held after the decay, as a share of `gain`
    float release = 0.01f; // linear fade to silence at the end
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // share of the pitch
};

// A sound described in code: tones mixed together.
struct Patch {
    std::vector<Tone> tones;
};

}  // namespace engine::audio
