/*
 * Computes a landing bounce as a height and a squash, both fading linearly to nothing.
 */
#include "engine/anim/BounceClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

BounceClip::BounceClip(float height, int hops, double duration, float squash)
    : height_(height), hops_(std::max(hops, 1)), duration_(duration), squash_(squash) {}

PoseOffset BounceClip::Evaluate(double time) const {
    if (time <= 0.0 || time >= duration_) return {};
    const double x = time / duration_;
    // Two hops peak at a quarter and three quarters of the time; with height 0.2 they reach 0.15
    // and 0.05.
    const double phase = std::sin(std::numbers::pi * hops_ * x);
    const double fade = 1.0 - x;
    PoseOffset offset;
    offset.translation.y = height_ * static_cast<float>(std::abs(phase) * fade);
    // Flattest where the hop is lowest, that is where it touches down between hops.
    const float flatten = squash_ * static_cast<float>((1.0 - std::abs(phase)) * fade);
    // Widens as it flattens.
    offset.scale = glm::vec3(1.0f + flatten, 1.0f - flatten, 1.0f + flatten);
    return offset;
}

}  // namespace engine
