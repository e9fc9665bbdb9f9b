#pragma once
#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Looks only: the lorry's cab, on its springs, pitches back a little as the lorry pulls away, dips as it
// brakes and nods when a brick lands on the bed, then settles. It sits on the cab and turns it about a point
// below, at the cab's base, keeping the cab's rest pose: whatever reports where the lorry is (its screen box,
// the cameras' framing) holds the cab at rest while it reads it, so the sway moves no pose, timing or rule.
class LorrySway : public engine::Component {
    ENGINE_CLASS(LorrySway)

public:
    // The largest pitch, in degrees.
    static constexpr float kMaxDegrees = 3.5f;
    // How far below the cab's origin it turns, in its parent's frame.
    glm::vec3 pivotBelow{0.0f, 0.6f, 0.0f};
    // A part beside the cab, under the same parent, that sways with it (the windscreen).
    engine::Ref<engine::MeshRenderer> rider;

    // Puts the cab on its rest pose (true) and back to where it sways (false).
    void HoldAtRest(bool atRest);
    // Whether the cab is off its rest pose now.
    bool Moving() const { return angle_ != 0.0f || speed_ != 0.0f; }

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    // Turned about the lorry's width: the nose rises when the angle is positive.
    void ShowSwayed();

    engine::Transform* load_ = nullptr;  // the stack whose bricks nod the cab as they land
    std::size_t loaded_ = 0;
    glm::vec3 lastPosition_{0.0f};
    float lastSpeed_ = 0.0f;
    bool started_ = false;
    float angle_ = 0.0f;  // degrees, nose up positive
    float speed_ = 0.0f;  // degrees a second
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restPosition_{0.0f};
    glm::quat riderRest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 riderRestPosition_{0.0f};
};

}  // namespace content
