#pragma once
#include <string>
#include <unordered_map>

#include "base/Singleton.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Ref.h"

namespace Torvin::Base {

// Fires the impulse sources on its own object and below, by their scene object names.
class SimpleCameraShakeManager : public Singleton<SimpleCameraShakeManager> {
    ENGINE_CLASS(SimpleCameraShakeManager)

public:
    // Fires the source named `key` at the main camera, pushing along the camera's down direction. An unknown
    // key does nothing.
    void Shake(const std::string& key);

    const engine::Ref<engine::Camera>& camera() const { return camera_; }
    const std::unordered_map<std::string, engine::Ref<engine::ImpulseSource>>& shakes() const { return shakes_; }

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::Camera> camera_;
    std::unordered_map<std::string, engine::Ref<engine::ImpulseSource>> shakes_;
};

}  // namespace Torvin::Base
