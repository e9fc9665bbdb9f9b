#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Torvin::Base {

struct PositionAndRotation {
    PositionAndRotation() = default;
    PositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
        : position(position), rotation(rotation) {}
    // Local space: relative to the parent; world space: the composed world pose.
    PositionAndRotation(const engine::Transform& transform, engine::Space space)
        : position(space == engine::Space::Self ? transform.localPosition() : transform.position()),
          rotation(space == engine::Space::Self ? transform.localRotation() : transform.rotation()) {}

    bool operator==(const PositionAndRotation&) const = default;

    glm::vec3 position{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};  // the all-zero default, as an unset value holds it
};

}  // namespace Torvin::Base
