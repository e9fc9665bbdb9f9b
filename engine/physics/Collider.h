#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class Rigidbody;

// A shape that physics queries find. Queries see it only while it is enabled, its object is active and
// neither is being destroyed; its layer is its scene object's layer.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The axis-aligned world box around the shape.
    virtual Bounds bounds() const = 0;
    // The body on this object or the nearest ancestor that has one; nullptr when there is none.
    Rigidbody* attachedRigidbody() const;

protected:
    // For a shape whose world keeps its own copy of the flag.
    virtual void TriggerChanged() {}

private:
    bool isTrigger_ = false;
};

}  // namespace engine
