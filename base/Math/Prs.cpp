/*
 * Copies a transform's pose into plain values at construction, so later moves of the transform
 * leave the record as it was.
 */
#include "base/Math/Prs.h"

namespace Torvin::Base {

Prs::Prs(const glm::vec3& position_, const glm::quat& rotation_, const glm::vec3& scale_)
    : position(position_), rotation(rotation_), scale(scale_) {}

Prs::Prs(const engine::Transform& transform, engine::Space space) {
    if (space == engine::Space::World) {
        position = transform.position();
        rotation = transform.rotation();
        // Under rotated parents with uneven scales, these three values cannot always rebuild the
        // exact world matrix.
        scale = transform.lossyScale();
    } else {
        position = transform.localPosition();
        rotation = transform.localRotation();
        scale = transform.localScale();
    }
}

}  // namespace Torvin::Base
