/*
 * Flattens 3D bounds into a 2D rectangle by dropping one axis; both views pass the centre and half
 * size of the two kept axes to one helper.
 */
#include "base/Extensions/BoundsExtensions.h"

namespace Torvin::Base {
namespace {

engine::Rect RectOf(float center0, float extent0, float center1, float extent1) {
    engine::Rect r;
    r.x = center0 - extent0;
    r.y = center1 - extent1;
    // Far edge minus near edge: centre 5 and extent 2 give 7 - 3 = 4.
    r.width = (center0 + extent0) - r.x;
    r.height = (center1 + extent1) - r.y;
    return r;
}

}  // namespace

engine::Rect BoundsExtensions::RectXZ(const engine::Bounds& b) {
    return RectOf(b.center.x, b.extents.x, b.center.z, b.extents.z);
}

engine::Rect BoundsExtensions::RectXY(const engine::Bounds& b) {
    return RectOf(b.center.x, b.extents.x, b.center.y, b.extents.y);
}

}  // namespace Torvin::Base
