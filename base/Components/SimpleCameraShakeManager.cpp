#include "base/Components/SimpleCameraShakeManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Torvin::Base {

void SimpleCameraShakeManager::OnAwake() {
    camera_ = engine::Ref<engine::Camera>(engine::Camera::main());
    for (engine::ImpulseSource* source : sceneObject().GetComponentsInChildren<engine::ImpulseSource>(true)) {
        const std::string& name = source->sceneObject().name();
        // Shakes are fired by name, so two sources of one name are a broken set-up: keep what came before.
        if (!shakes_.emplace(name, engine::Ref<engine::ImpulseSource>(source)).second) {
            engine::Log::Error("An impulse source named " + name + " is already collected");
            return;
        }
    }
}

void SimpleCameraShakeManager::Shake(const std::string& key) {
    const auto found = shakes_.find(key);
    if (found == shakes_.end()) return;
    const engine::Transform& view = camera_->transform();
    found->second->GenerateImpulseAt(view.position(), -view.up());
}

}  // namespace Torvin::Base
