#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"

namespace Torvin::Base {

class RigidBodyExtensions {
public:
    // One physics step of linear drag, per axis: v *= 1 - drag * step. Large drag reverses; nothing clamps it.
    static void ApplyDrag(engine::Rigidbody& body, const glm::vec3& drag);
};

}  // namespace Torvin::Base
