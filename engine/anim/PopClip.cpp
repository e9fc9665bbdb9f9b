#include "engine/anim/PopClip.h"

#include <cmath>
#include <numbers>

namespace engine {

PopClip::PopClip(float peakScale, double duration) : peakScale_(peakScale), duration_(duration) {}

PoseOffset PopClip::Evaluate(double time) const {
    if (time <= 0.0 || time >= duration_) return {};
    // A quick rise and a slower settle: the peak comes at a third of the time.
    const double x = time / duration_;
    const double swell = x < 1.0 / 3 ? std::sin(x * 1.5 * std::numbers::pi)
                                     : std::cos((x - 1.0 / 3) * 0.75 * std::numbers::pi);
    PoseOffset offset;
    offset.scale = glm::vec3(1.0f + (peakScale_ - 1.0f) * static_cast<float>(swell));
    return offset;
}

}  // namespace engine
