#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

// A box in its object's local space: centre and size are scaled, turned and moved by the transform.
class BoxCollider : public Collider {
    ENGINE_CLASS(BoxCollider)

public:
    ~BoxCollider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    Bounds bounds() const override;
    // The box as the queries see it, in world space, at the transform's current pose.
    OrientedBox worldBox() const;
    // Its centre, half size (signed as size and scale are) and rotation in world space, at the transform's
    // current pose. While the collider is in the physics world and no watched transform has moved since the
    // world last looked, this is the pose the world keeps for it, given without a look at the transform.
    struct Pose {
        glm::vec3 center{0.0f};
        glm::vec3 halfSize{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Pose worldPose() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnMarkedDestroying() override;
    void TriggerChanged() override;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoProxy = std::numeric_limits<std::uint32_t>::max();
    Pose PoseFromTransform() const;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    std::uint32_t proxy_ = kNoProxy;  // slot in the physics world while queries can see it
    Pose pose_;  // kept by the physics world while proxy_ is set
};

}  // namespace engine
