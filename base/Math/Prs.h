#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace Torvin::Base {

// A pose record: position, rotation and scale.
struct Prs {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    Prs() = default;
    Prs(const glm::vec3& position_, const glm::quat& rotation_, const glm::vec3& scale_);
    // World space: world position, world rotation and the lossy scale (the product of the scales up the parent
    // chain). Any other space: the local position, rotation and scale.
    Prs(const engine::Transform& transform, engine::Space space);
};

}  // namespace Torvin::Base
