/*
 * Applies scale, pose and layer changes to a transform or its subtree. The sorting layer is set
 * through one component query, while the object layer spreads by recursion over child transforms.
 */
#include "base/Extensions/TransformExtensions.h"

#include "engine/render/Renderer.h"

namespace Torvin::Base {

void TransformExtensions::SetSortingLayerRecursive(engine::Transform& trans, std::string_view name) {
    for (engine::Renderer* r : trans.sceneObject().GetComponentsInChildren<engine::Renderer>()) {
        r->SetSortingLayerName(std::string(name));
    }
}

void TransformExtensions::SetLayerRecursive(engine::Transform& trans, int layer) {
    trans.sceneObject().SetLayer(layer);
    // A transform without children ends the recursion, whose depth follows that of the hierarchy.
    for (engine::Transform* child : trans.children()) SetLayerRecursive(*child, layer);
}

void TransformExtensions::SetLocalScaleX(engine::Transform& trans, float localscaleX) {
    const glm::vec3 s = trans.localScale();
    // The scale is written as a whole vector, so y and z are carried over from the value just
    // read.
    trans.SetLocalScale({localscaleX, s.y, s.z});
}

void TransformExtensions::SetPositionAndRotation(engine::Transform& trans, const engine::Transform& other) {
    trans.SetPositionAndRotation(other.position(), other.rotation());
}

void TransformExtensions::SetLocalPositionAndRotation(engine::Transform& trans, const engine::Transform& other) {
    trans.SetLocalPositionAndRotation(other.position(), other.rotation());
}

}  // namespace Torvin::Base
