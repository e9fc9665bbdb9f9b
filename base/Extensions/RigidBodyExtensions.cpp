/*
 * Damps velocity by the fixed time step: with a step of 0.02, drag 5 keeps 0.9 of it.
 */
#include "base/Extensions/RigidBodyExtensions.h"

#include "engine/core/Time.h"

namespace Torvin::Base {

void RigidBodyExtensions::ApplyDrag(engine::Rigidbody& body, const glm::vec3& drag) {
    const float step = static_cast<float>(engine::Time::fixedDeltaTime);
    body.SetVelocity(body.velocity() * (glm::vec3(1.0f) - drag * step));
}

}  // namespace Torvin::Base
