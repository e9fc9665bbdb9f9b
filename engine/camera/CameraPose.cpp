/*
 * Mixes two camera poses, handing back an endpoint untouched for weights at or beyond 0 and 1.
 */
#include "engine/camera/CameraPose.h"

namespace engine {

CameraPose CameraPose::Mix(const CameraPose& from, const CameraPose& to, float weight) {
    if (weight <= 0.0f) return from;
    if (weight >= 1.0f) return to;
    CameraPose out;
    out.position = glm::mix(from.position, to.position, weight);
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
    // From 60 to 40 degrees at weight 0.25 gives 55.
    out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight;
    return out;
}

}  // namespace engine
