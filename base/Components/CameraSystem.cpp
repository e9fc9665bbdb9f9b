/*
 * Collects the cameras once, in OnCreate, and from then on switches between them through the
 * active flags of their scene objects. The overloads that take a name resolve it with GetCamera
 * and pass the result on. CutTo first does all that BlendTo does, then adds the steps that
 * suppress the blend. Children added after OnCreate are not in the list, so they cannot be found
 * by name.
 */
#include "base/Components/CameraSystem.h"

#include "engine/camera/CameraDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Torvin::Base {

using engine::Ref;
using engine::VirtualCamera;

void CameraSystem::OnCreate() {
    // Direct children only: a camera further down belongs to something else.
    for (engine::Transform* child : transform().children()) {
        if (VirtualCamera* camera = child->sceneObject().GetComponent<VirtualCamera>()) {
            cameras_.emplace_back(camera);
        }
    }
    // Without a camera there is nothing to show; every look-up will then say so.
    if (!cameras_.empty()) CutTo(cameras_.front());
}

void CameraSystem::BlendTo(const Ref<VirtualCamera>& camera) {
    if (!camera) return;
    for (const Ref<VirtualCamera>& each : cameras_) {
        // Entries whose camera is gone are skipped. A camera from outside the list equals no
        // entry, so passing one switches all the listed cameras off.
        if (VirtualCamera* c = each.Get()) c->sceneObject().SetActive(each == camera);
    }
}

void CameraSystem::BlendTo(const std::string& cameraName) { BlendTo(GetCamera(cameraName)); }

void CameraSystem::CutTo(const Ref<VirtualCamera>& camera) {
    BlendTo(camera);
    engine::SceneObject& object = camera->sceneObject();
    // Re-activating makes it the most recently activated camera, whatever was activated earlier this frame.
    object.SetActive(false);
    object.SetActive(true);
    // There may be no driver showing this camera; the active flags are then all that has changed.
    if (engine::CameraDriver* driver = engine::CameraDriver::Showing(*camera)) driver->Cut();
    camera->InvalidatePreviousState();
}

void CameraSystem::CutTo(const std::string& cameraName) {
    // The test is needed because the other overload dereferences its camera. BlendTo accepts an
    // absent one, so its name overload does without.
    if (Ref<VirtualCamera> camera = GetCamera(cameraName)) CutTo(camera);
}

void CameraSystem::StartTransition(const Torvin::Events::CameraTransitionEvent& eventData) {
    if (eventData.transition == Torvin::Events::CameraTransitionEvent::Transition::Blend) {
        BlendTo(eventData.camera);
    } else {
        CutTo(eventData.camera);
    }
}

Ref<VirtualCamera> CameraSystem::GetCamera(const std::string& cameraName) const {
    for (const Ref<VirtualCamera>& camera : cameras_) {
        if (camera && camera->sceneObject().name() == cameraName) return camera;
    }
    engine::Log::Warning("No camera with the name " + cameraName);
    return {};
}

std::string CameraSystem::GetCurrentCameraName() const {
    const engine::CameraDriver* driver = engine::CameraDriver::First();
    return driver ? driver->liveCameraName() : std::string();
}

}  // namespace Torvin::Base
