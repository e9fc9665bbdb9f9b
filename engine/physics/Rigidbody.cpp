/*
 * Gathers forces between physics steps and turns them into velocity and motion. AddForce sorts
 * each push into one of two sums; Integrate applies both once, empties them and moves the object
 * through its transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (slot_ != kNoSlot) PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    // Pushes queued before the switch must not fire when the body turns dynamic again; velocity_
    // is kept.
    if (kinematic) pendingAcceleration_ = pendingVelocityChange_ = glm::vec3(0.0f);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / mass_; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
    if (isKinematic_) return;
    glm::vec3 acceleration = pendingAcceleration_;
    if (useGravity_) acceleration += gravity;
    // Only acceleration is scaled by dt; velocity changes apply whole. The position below already
    // uses the new velocity.
    velocity_ += acceleration * dt + pendingVelocityChange_;
    pendingAcceleration_ = pendingVelocityChange_ = glm::vec3(0.0f);
    if (velocity_ != glm::vec3(0.0f)) transform().SetPosition(transform().position() + velocity_ * dt);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() {
    if (slot_ != kNoSlot) PhysicsWorld::Get().Remove(*this);
}

}  // namespace engine
