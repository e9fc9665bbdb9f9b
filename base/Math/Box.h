/*
 * Holds a box as plain values, with no check on sizes or rotation.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Torvin::Base {

// An oriented box in world space.
class Box {
public:
    // Half the size on each axis: 1, 2, 3 means a box of 2 by 4 by 6.
    glm::vec3 halfExtents{0.0f};
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation)
        : halfExtents(halfExtents), center(center), rotation(orientation) {}
    // Leaves rotation at the identity.
    Box(const glm::vec3& center, const glm::vec3& halfExtents) : halfExtents(halfExtents), center(center) {}
};

}  // namespace Torvin::Base
