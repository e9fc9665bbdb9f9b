#pragma once
#include <cstdint>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"

namespace engine {

// A place the real camera can be driven to: the pose of its own transform, a field of view and a priority.
// Which one is live is decided by activation: the enabled virtual camera activated most recently. Cameras
// activated together (between the same two choices of the rig, e.g. a scene waking) are ranked by priority,
// higher first, and then by activation order.
class VirtualCamera : public Component {
    ENGINE_CLASS(VirtualCamera)

public:
    VirtualCamera();
    ~VirtualCamera() override;

    // The camera a driver would show now, or nullptr when no virtual camera is enabled.
    static VirtualCamera* Live();

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Seconds over which the camera's position trails its transform (0: it follows exactly). The lag is
    // exponential: each frame closes 1 - e^(-dt / damping) of the remaining distance.
    float positionDamping() const { return positionDamping_; }
    void SetPositionDamping(float seconds) { positionDamping_ = seconds; }

    // The pose this camera offers a driver: its damped position, its transform's rotation, its field of view.
    CameraPose State() const;
    // Forgets where the camera was, so its next update starts from its transform instead of trailing from the
    // old position. Enabling a camera does this too.
    void InvalidatePreviousState() { stateValid_ = false; }
    bool previousStateValid() const { return stateValid_; }
    // Moves the damped state on by dt seconds (the rig does this for enabled cameras after each frame).
    void UpdateState(double dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    static void UpdateStates(double dt);
    static void ForgetAll();
    bool Outranks(const VirtualCamera& other) const;

    float fieldOfView_ = 60.0f;
    int priority_ = 10;
    float positionDamping_ = 0.0f;
    glm::vec3 statePosition_{0.0f};
    bool stateValid_ = false;
    std::uint64_t activationChoice_ = 0;  // the rig's choice count when this camera was activated
    std::uint64_t activationOrder_ = 0;
};

}  // namespace engine
