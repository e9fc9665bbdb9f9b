#pragma once
#include <string>
#include <vector>

namespace engine::audio {

// A finished sound: mono samples at the mixer's rate, never changed once the mixer may play it.
struct Sound {
    std::string name;
    std::vector<float> samples;
};

}  // namespace engine::audio
