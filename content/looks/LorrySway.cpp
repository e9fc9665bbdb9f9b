#include "content/looks/LorrySway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Lorry.h"

namespace content {
namespace {

// A soft spring, a little under half damped: one or two nods, gone in about a second.
constexpr float kStiffness = 90.0f;  // (2 pi 1.5 Hz)^2
constexpr float kDamping = 6.5f;
// Degrees of pitch per unit/s^2 of the lorry's acceleration along its length.
constexpr float kDegreesPerAcceleration = 0.35f;
// The nod of a landing brick, in degrees a second (nose down).
constexpr float kLandingKick = -22.0f;
constexpr float kSettled = 0.05f;

}  // namespace

void LorrySway::HoldAtRest(bool atRest) {
    if (!Moving()) return;
    if (!atRest) return ShowSwayed();
    transform().SetLocalPositionAndRotation(restPosition_, rest_);
    if (rider) rider->transform().SetLocalPositionAndRotation(riderRestPosition_, riderRest_);
}

void LorrySway::ShowSwayed() {
    const glm::quat turn = glm::angleAxis(glm::radians(angle_), glm::vec3(0, 0, 1));
    const glm::vec3 pivot = restPosition_ - pivotBelow;
    transform().SetLocalPositionAndRotation(pivot + turn * pivotBelow, turn * rest_);
    if (rider)
        rider->transform().SetLocalPositionAndRotation(pivot + turn * (riderRestPosition_ - pivot), turn * riderRest_);
}

void LorrySway::OnFirstFrame() {
    rest_ = transform().localRotation();
    restPosition_ = transform().localPosition();
    if (rider) {
        riderRest_ = rider->transform().localRotation();
        riderRestPosition_ = rider->transform().localPosition();
    }
    if (const auto* lorry = GetComponentInParent<Lorry>(true)) {
        if (lorry->brickStackGO) load_ = &lorry->brickStackGO->transform();
        lastPosition_ = lorry->transform().position();
    }
    loaded_ = load_ ? load_->children().size() : 0;
}

void LorrySway::OnAfterFrame() {
    const auto* lorry = GetComponentInParent<Lorry>(true);
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (!lorry || dt <= 0.0f) return;
    const glm::vec3 position = lorry->transform().position();
    const glm::vec3 along = lorry->transform().right();
    const float speed = glm::dot(position - lastPosition_, along) / dt;
    lastPosition_ = position;
    // The first frame knows no speed before it: no jolt from where the lorry was made.
    const float acceleration = started_ ? (speed - lastSpeed_) / dt : 0.0f;
    lastSpeed_ = speed;
    started_ = true;
    const std::size_t loaded = load_ ? load_->children().size() : 0;
    if (loaded > loaded_) speed_ += kLandingKick;
    loaded_ = loaded;

    const float target = std::clamp(acceleration * kDegreesPerAcceleration, -kMaxDegrees, kMaxDegrees);
    if (target == 0.0f && std::abs(angle_) < kSettled && std::abs(speed_) < kSettled) {
        if (angle_ != 0.0f || speed_ != 0.0f) {
            HoldAtRest(true);
            angle_ = speed_ = 0.0f;
        }
        return;
    }
    // Small steps keep the spring steady at any frame time.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / 0.005f)));
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        speed_ += (kStiffness * (target - angle_) - kDamping * speed_) * h;
        angle_ += speed_ * h;
    }
    angle_ = std::clamp(angle_, -kMaxDegrees, kMaxDegrees);
    ShowSwayed();
}

}  // namespace content
