/*
 * Runs the camera work that follows each frame and empties the shared camera lists on a reset.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraDriver.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

CameraRig& CameraRig::Get() {
    static CameraRig* rig = [] {
        auto* r = new CameraRig();
        Runtime::Get().AddSystem(r, SystemRank::CameraRig);
        return r;
    }();
    return *rig;
}

void CameraRig::AfterFrame() {
    const double dt = Runtime::Get().deltaTime();
    // States move before the drivers read them, and the choice is counted after, so cameras
    // enabled later rank as newer.
    VirtualCamera::UpdateStates(dt);
    CameraDriver::UpdateAll(dt);
    NoteChoice();
    ImpulseSource::DropFinished();
}

void CameraRig::Reset() {
    choiceCount_ = 0;
    VirtualCamera::ForgetAll();
    CameraDriver::ForgetAll();
    ImpulseSource::ForgetAll();
}

}  // namespace engine
