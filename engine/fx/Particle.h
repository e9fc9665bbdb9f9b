#pragma once
#include <glm/glm.hpp>

namespace engine {

// One live particle, as a renderer draws it (a camera-facing quad of `size` at `position`). Positions and
// velocities are in world space whatever the simulation space: a system simulating in local space carries its
// particles along when its transform moves.
struct Particle {
    glm::vec3 position{0.0f};
    // The free flight velocity (start speed, gravity, bounces); a pull towards a target moves the particle on
    // top of it.
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    double age = 0.0;
    double lifetime = 1.0;
};

}  // namespace engine
