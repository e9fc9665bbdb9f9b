/*
 * Stores the trigger flag, notifying the subclass on a real change, and looks up the attached
 * body.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Called after the store, so an override reads the new flag.
    TriggerChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

}  // namespace engine
