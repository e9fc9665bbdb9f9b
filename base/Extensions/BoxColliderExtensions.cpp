#include "base/Extensions/BoxColliderExtensions.h"

#include "engine/core/Transform.h"

namespace Torvin::Base {

Box BoxColliderExtensions::GetWorldBox(const engine::BoxCollider& collider) {
    const engine::Transform& t = collider.transform();
    return Box(t.TransformPoint(collider.center()), collider.size() * t.lossyScale() * 0.5f, t.rotation());
}

}  // namespace Torvin::Base
