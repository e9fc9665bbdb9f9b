#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Patch.h"

namespace engine::audio {

// Renders patches into mono samples. The noise comes from a seeded generator, so a patch renders to the same
// samples every time.
class Synth {
public:
    static std::vector<float> Render(const Patch& patch, int sampleRate, std::uint32_t noiseSeed = 1);
    // The envelope's level at `t` seconds into the tone, 0..1 before the gain.
    static float Envelope(const Tone& tone, float t);
};

}  // namespace engine::audio
