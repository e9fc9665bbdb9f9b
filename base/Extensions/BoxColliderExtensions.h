#pragma once
#include "base/Math/Box.h"
#include "engine/physics/BoxCollider.h"

namespace Torvin::Base {

class BoxColliderExtensions {
public:
    // The collider's box in world space: centre through the full transform, half extents scaled by the
    // world scale, the transform's world rotation.
    static Box GetWorldBox(const engine::BoxCollider& collider);
};

}  // namespace Torvin::Base
