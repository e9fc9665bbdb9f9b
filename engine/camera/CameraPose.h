#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What the rig hands the real camera: where it stands, where it looks and how wide it sees.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // The pose `weight` of the way from `from` to `to` (0 gives `from`, 1 gives `to` exactly); rotations
    // take the shorter arc.
    static CameraPose Mix(const CameraPose& from, const CameraPose& to, float weight);
};

}  // namespace engine
