#include "engine/anim/PressClip.h"

namespace engine {

PressClip::PressClip(float pressedScale, glm::vec3 pressedOffset, double pressTime, double releaseTime)
    : pressedScale_(pressedScale), pressedOffset_(pressedOffset), pressTime_(pressTime), releaseTime_(releaseTime) {}

PoseOffset PressClip::Evaluate(double time) const {
    if (time <= 0.0 || time >= Duration()) return {};
    // Depth 0 at rest, 1 fully pressed; quick to go down, eased on the way back up.
    double depth;
    if (time < pressTime_) {
        const double x = time / pressTime_;
        depth = x * (2.0 - x);
    } else {
        const double x = (time - pressTime_) / releaseTime_;
        depth = 1.0 - x * x;
    }
    const float d = static_cast<float>(depth);
    PoseOffset offset;
    offset.translation = pressedOffset_ * d;
    offset.scale = glm::vec3(1.0f + (pressedScale_ - 1.0f) * d);
    return offset;
}

}  // namespace engine
