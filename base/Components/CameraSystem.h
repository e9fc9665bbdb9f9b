#pragma once
#include <string>
#include <vector>

#include "base/Components/CameraTransitionEvent.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Torvin::Base {

// A registry of named virtual cameras: the virtual cameras on this object's direct children, of which exactly
// one is active at a time. A camera is chosen by its scene object's name, with the rig's blend or as a cut.
class CameraSystem : public engine::Component {
    ENGINE_CLASS(CameraSystem)

public:
    // Makes `camera` the only active one of the list; the rig then blends to it. An absent camera does nothing.
    void BlendTo(const engine::Ref<engine::VirtualCamera>& camera);
    void BlendTo(const std::string& cameraName);
    // Shows `camera` in this very frame, without a blend. The camera must be present.
    void CutTo(const engine::Ref<engine::VirtualCamera>& camera);
    // Looks the camera up and cuts to it if it is found.
    void CutTo(const std::string& cameraName);
    void StartTransition(const Torvin::Events::CameraTransitionEvent& eventData);

    // The first listed camera whose scene object is named exactly `cameraName`; absent, with a warning, when
    // there is none.
    engine::Ref<engine::VirtualCamera> GetCamera(const std::string& cameraName) const;
    // The name of the camera live on the first active driver; empty when there is none.
    std::string GetCurrentCameraName() const;

    const std::vector<engine::Ref<engine::VirtualCamera>>& cameras() const { return cameras_; }

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::VirtualCamera>> cameras_;
};

}  // namespace Torvin::Base
