#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class SceneObject;

// One particle meeting one collider in one step of a particle system.
struct ParticleCollisionEvent {
    Ref<Collider> collider;
    // The scene object of the collider: the object whose receivers hear of the hit.
    Ref<SceneObject> hitObject;
    // Where the particle touched the collider's surface.
    glm::vec3 intersection{0.0f};
    // The surface normal there, pointing back against the particle's motion.
    glm::vec3 normal{0.0f};
    // The particle's velocity over the step in which it hit.
    glm::vec3 velocity{0.0f};
};

}  // namespace engine
