#include "base/Extensions/BoxColliderExtensions.h"

namespace Torvin::Base {

Box BoxColliderExtensions::GetWorldBox(const engine::BoxCollider& collider) {
    // The collider's world pose: its centre through the transform, size times world scale, world rotation.
    const engine::BoxCollider::Pose pose = collider.worldPose();
    return Box(pose.center, pose.halfSize, pose.rotation);
}

}  // namespace Torvin::Base
