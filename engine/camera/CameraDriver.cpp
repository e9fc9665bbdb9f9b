/*
 * Poses the real camera from whichever virtual camera is live. Each Update compares the live
 * choice with the one held in live_, starts or advances a blend and stores the unshaken result in
 * pose_; Apply then writes that to the transform with the shake added. Cut goes the same way
 * without a blend. Drivers sit in one process-wide list, joined in the constructor and left in the
 * destructor, which UpdateAll walks on the rig's behalf.
 */
#include "engine/camera/CameraDriver.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Every driver alive, in creation order.
std::vector<CameraDriver*>& Drivers() {
    // Never deleted, so a driver destroyed during static teardown still finds a valid list to
    // leave.
    static auto* drivers = new std::vector<CameraDriver*>;
    return *drivers;
}

const std::string& NoName() {
    static const std::string empty;
    return empty;
}

}  // namespace

CameraDriver::CameraDriver() {
    CameraRig::Get();
    Drivers().push_back(this);
}

CameraDriver::~CameraDriver() {
    auto& list = Drivers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

CameraDriver* CameraDriver::First() {
    for (CameraDriver* d : Drivers()) {
        if (d->IsActiveAndEnabled()) return d;
    }
    return nullptr;
}

CameraDriver* CameraDriver::Showing(const VirtualCamera& camera) {
    return VirtualCamera::Live() == &camera ? First() : nullptr;
}

const std::string& CameraDriver::liveCameraName() const {
    const VirtualCamera* camera = live_.Get();
    return camera ? camera->sceneObject().name() : NoName();
}

double CameraDriver::blendWeight() const { return blending_ ? blend_.Weight(blendElapsed_) : 1.0; }

void CameraDriver::OnEnable() {
    // Whatever was shown before the driver went off is stale: show the live camera as it is, not a blend.
    hasShown_ = false;
    live_.Reset();
    blending_ = false;
}

void CameraDriver::Cut() {
    VirtualCamera* camera = VirtualCamera::Live();
    // Counts as a choice, so a virtual camera enabled after this cut outranks the present ones
    // whatever its priority.
    CameraRig::Get().NoteChoice();
    live_ = Ref<VirtualCamera>(camera);
    blending_ = false;
    if (camera) {
        // A zero step gives a camera without a valid state its transform's position, but leaves a
        // damped one where its trail has got to.
        camera->UpdateState(0.0);
        pose_ = camera->State();
        hasShown_ = true;
    }
    Apply();
}

void CameraDriver::Update(double dt) {
    VirtualCamera* camera = VirtualCamera::Live();
    if (camera != live_.Get()) {
        blending_ = camera && hasShown_ && !blend_.IsCut();
        // In mid-blend pose_ is the mixed pose of the last update, so a second switch carries on
        // from there without a jump.
        blendFrom_ = pose_;
        blendElapsed_ = 0.0;
        live_ = Ref<VirtualCamera>(camera);
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    if (camera) {
        const CameraPose target = camera->State();
        // Tested before mixing, so IsBlending is already false in the frame that lands on the
        // target.
        if (blending_ && blend_.Weight(blendElapsed_) >= 1.0) blending_ = false;
        pose_ = blending_ ? CameraPose::Mix(blendFrom_, target, static_cast<float>(blend_.Weight(blendElapsed_)))
                          : target;
        hasShown_ = true;
    } else {
        blending_ = false;
    }
    Apply();
}

void CameraDriver::Apply() {
    if (!hasShown_) return;
    // Sampled at the unshaken position, so one frame's shake never feeds into the next.
    shakeOffset_ = ImpulseSource::OffsetAt(pose_.position);
    transform().SetPositionAndRotation(pose_.position + shakeOffset_, pose_.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose_.fieldOfView);
}

void CameraDriver::UpdateAll(double dt) {
    for (CameraDriver* d : Drivers()) {
        if (d->IsActiveAndEnabled()) d->Update(dt);
    }
}

void CameraDriver::ForgetAll() { Drivers().clear(); }

}  // namespace engine
