/*
 * Computes a shake as a sine along a fixed direction, fading linearly to nothing.
 */
#include "engine/anim/ShakeClip.h"

#include <cmath>
#include <numbers>

namespace engine {

ShakeClip::ShakeClip(glm::vec3 amplitude, double duration, double frequency)
    : amplitude_(amplitude), duration_(duration), frequency_(frequency) {}

PoseOffset ShakeClip::Evaluate(double time) const {
    if (time <= 0.0 || time >= duration_) return {};
    const double x = time / duration_;
    // 14 swings per second over 0.35 seconds make 4.9 swings.
    const double swing = std::sin(2.0 * std::numbers::pi * frequency_ * time) * (1.0 - x);
    PoseOffset offset;
    offset.translation = amplitude_ * static_cast<float>(swing);
    return offset;
}

}  // namespace engine
