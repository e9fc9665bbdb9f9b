#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a cast. A hit of a collider that the cast already overlaps at its start has distance 0 and the
// normal opposite to the cast's direction.
struct RaycastHit {
    Ref<Collider> collider;
    float distance = 0.0f;
    // A point where the swept shape first touches the collider (on the collider's surface).
    glm::vec3 point{0.0f};
    // The surface normal at the hit, pointing back against the cast.
    glm::vec3 normal{0.0f};

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
