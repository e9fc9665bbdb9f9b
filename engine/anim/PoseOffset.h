#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How far a clip moves a transform from its rest pose: added to the local position, turned after the local
// rotation, multiplied into the local scale. The default is no change at all.
struct PoseOffset {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

}  // namespace engine
