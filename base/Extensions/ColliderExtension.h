#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Torvin::Base {

class ColliderExtension {
public:
    // The component of class T on the scene object of the body the collider is attached to. Without a body,
    // or when that object has no T, value is none and the result false.
    template <class T>
    static bool TryGetComponentOnBody(const engine::Collider& c, T*& value) {
        engine::Rigidbody* body = c.attachedRigidbody();
        value = body ? body->GetComponent<T>() : nullptr;
        return value != nullptr;
    }
};

}  // namespace Torvin::Base
