#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace engine {

// A body moved by the physics steps: gravity and forces change its velocity, its velocity moves its object.
// A kinematic body is moved by its transform only and ignores forces. Contacts are not simulated.
class Rigidbody : public Component {
    ENGINE_CLASS(Rigidbody)

public:
    ~Rigidbody() override;

    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& v) { velocity_ = v; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity) { useGravity_ = gravity; }
    // Kept for the ragdoll switch; with no contact simulation it changes no query.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect) { detectCollisions_ = detect; }

    // Takes effect at the next physics step; a kinematic body ignores it.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

    void Integrate(float dt, const glm::vec3& gravity);

    glm::vec3 velocity_{0.0f};
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    glm::vec3 pendingAcceleration_{0.0f};  // continuous, per second (already divided by mass)
    glm::vec3 pendingVelocityChange_{0.0f};
    std::uint32_t slot_ = kNoSlot;
};

}  // namespace engine
