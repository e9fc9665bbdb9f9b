/*
 * Gathers pairs of rigidbody and collider once, then flips all the bodies together between
 * kinematic without collision detection and simulated with it. Until one of the two setters is
 * called, the bodies keep the settings they came with.
 */
#include "base/Components/RagdollController.h"

#include "engine/core/SceneObject.h"

namespace Torvin::Base {

void RagdollController::OnCreate() {
    // Colliders on inactive objects are left out for good: they are not gathered again later.
    for (engine::Collider* collider : sceneObject().GetComponentsInChildren<engine::Collider>()) {
        // Both must sit on the same object; a collider whose body is elsewhere makes no part.
        if (auto* body = collider->sceneObject().GetComponent<engine::Rigidbody>()) {
            parts.push_back({engine::Ref<engine::Rigidbody>(body), engine::Ref<engine::Collider>(collider)});
        }
    }
}

void RagdollController::SetAsAnimated() {
    for (const RagdollPart& part : parts) {
        part.body->SetIsKinematic(true);
        part.body->SetDetectCollisions(false);
    }
    isRagdoll = false;
}

void RagdollController::SetAsRagdoll() {
    for (const RagdollPart& part : parts) {
        part.body->SetIsKinematic(false);
        part.body->SetDetectCollisions(true);
    }
    isRagdoll = true;
}

void RagdollController::AddForce(const glm::vec3& force, engine::ForceMode forceMode) {
    // The force is not shared out: with 10 parts, a force of 5 is applied ten times.
    for (const RagdollPart& part : parts) part.body->AddForce(force, forceMode);
}

}  // namespace Torvin::Base
