#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace Torvin::Base {

// Switches a rigged body between animated (its bodies follow the animation and do not collide) and ragdoll
// (physics moves them), and pushes all its bodies at once.
class RagdollController : public engine::Component {
    ENGINE_CLASS(RagdollController)

public:
    struct RagdollPart {
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<engine::Collider> collider;
    };

    void SetAsAnimated();
    void SetAsRagdoll();
    // The same push for every part, in either mode (kinematic bodies ignore it).
    void AddForce(const glm::vec3& force, engine::ForceMode forceMode);
    bool IsRagdoll() const { return isRagdoll; }

protected:
    // Gathers the parts; the bodies keep the state they were set up with until the first switch.
    void OnCreate() override;

private:
    bool isRagdoll = false;
    std::vector<RagdollPart> parts;
};

}  // namespace Torvin::Base
