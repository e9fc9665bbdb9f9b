#pragma once
#include <string>

#include <glm/glm.hpp>

namespace Torvin::Base {

// A named shake preset.
struct ShakeConfig {
    std::string key;
    float fullDuration = 1.0f;
    glm::vec3 fullStrength{1.0f, 1.0f, 1.0f};
    // How many oscillations the shake makes.
    int vibrato = 90;
    // How random the shake's direction is.
    float randomness = 90.0f;
    bool fadeOut = true;
};

}  // namespace Torvin::Base
