/*
 * Decides which virtual camera is live and keeps a damped position for each. OnEnable stamps a
 * camera with the rig's current choice count and a growing order number, then lists it; Live scans
 * that list for the camera that outranks the rest. UpdateState moves the stored position towards
 * the transform, and State combines it with the undamped rotation and field of view.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Enabled virtual cameras. A camera leaves on disable and, should it be freed without one (a process reset
// frees everything silently), in its destructor.
std::vector<VirtualCamera*>& Enabled() {
    static auto* cameras = new std::vector<VirtualCamera*>;
    return *cameras;
}

std::uint64_t& ActivationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

void Unlist(VirtualCamera* camera) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

}  // namespace

VirtualCamera::VirtualCamera() { CameraRig::Get(); }

VirtualCamera::~VirtualCamera() { Unlist(this); }

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : Enabled()) {
        // A camera marked for destruction can still be in the list, so it is passed over here.
        if (c->IsDestroying()) continue;
        if (!best || c->Outranks(*best)) best = c;
    }
    return best;
}

bool VirtualCamera::Outranks(const VirtualCamera& other) const {
    // A camera enabled at count 8 with priority 1 beats one enabled at count 7 with priority 100;
    // priority matters only between equal counts.
    if (activationChoice_ != other.activationChoice_) return activationChoice_ > other.activationChoice_;
    if (priority_ != other.priority_) return priority_ > other.priority_;
    return activationOrder_ > other.activationOrder_;
}

CameraPose VirtualCamera::State() const {
    CameraPose pose;
    // Before the first update after enabling there is no damped position, so the transform's own
    // is used.
    pose.position = stateValid_ ? statePosition_ : transform().position();
    pose.rotation = transform().rotation();
    pose.fieldOfView = fieldOfView_;
    return pose;
}

void VirtualCamera::UpdateState(double dt) {
    const glm::vec3 target = transform().position();
    if (!stateValid_ || positionDamping_ <= 0.0f) {
        statePosition_ = target;
    } else if (dt > 0.0) {
        // With damping 0.5 and dt 0.1 this is 1 - e^-0.2, about 0.18 of the gap. For a resting
        // target, two half steps close as much as one whole step, so the lag does not depend on
        // the frame rate.
        const float closed = static_cast<float>(1.0 - std::exp(-dt / static_cast<double>(positionDamping_)));
        statePosition_ += (target - statePosition_) * closed;
    }
    stateValid_ = true;
}

void VirtualCamera::OnEnable() {
    stateValid_ = false;
    activationChoice_ = CameraRig::Get().choiceCount();
    activationOrder_ = ++ActivationCounter();
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void VirtualCamera::OnDisable() { Unlist(this); }

void VirtualCamera::UpdateStates(double dt) {
    for (VirtualCamera* c : Enabled()) {
        if (!c->IsDestroying()) c->UpdateState(dt);
    }
}

void VirtualCamera::ForgetAll() {
    Enabled().clear();
    ActivationCounter() = 0;
}

}  // namespace engine
