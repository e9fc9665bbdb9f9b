#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace Torvin::Base {

class BoundsExtensions {
public:
    // The footprint on the ground plane: x from the x axis, y from the z axis.
    static engine::Rect RectXZ(const engine::Bounds& bounds);
    // The outline seen along z: x and y from the x and y axes.
    static engine::Rect RectXY(const engine::Bounds& bounds);
};

}  // namespace Torvin::Base
