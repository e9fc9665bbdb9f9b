/*
 * Moves a hand picture over the UI, either after the pointer or through a repeating tap on a given
 * point. Each frame chooses a goal in screen pixels, smooths the current position towards it and
 * then turns the result into a world position on the canvas plane. PointAt mainly records the
 * target, so it can be called every frame: the tap clock restarts only when pointing begins.
 */
#include "game/Ui/HandOverlay.h"

#include <algorithm>
#include <cmath>

#include "base/Ui/UiManager.h"
#include "engine/camera/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

glm::vec3 HandOverlay::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                  float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps the division below finite, since handSmoothTime is 0 unless the editor sets
    // it.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the decay of a critically damped spring. With smoothTime 0.15 and a
    // 1/60 s step, x is about 0.222 and k about 0.80.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const glm::vec3 aim = target;
    glm::vec3 change = current - aim;
    // Caps the distance the spring sees: 1000 pixels per second over 0.15 s gives 150 pixels. A
    // limit of 0 leaves no pull at all, so the hand would stay put.
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange) change = change / length * maxChange;
    const glm::vec3 goal = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    glm::vec3 result = goal + (change + temp) * k;

    // A positive dot product means the step went beyond the target. Landing on it and dropping the
    // velocity prevents a swing back.
    if (glm::dot(aim - current, result - aim) > 0.0f) {
        result = aim;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

namespace {

// One round of the pointing hand, in seconds: it comes in, taps, and draws back.
constexpr double kRound = 1.6;
constexpr double kPressFrom = 0.7, kPressTo = 1.0, kBackFrom = 1.15;

// Where the hand waits between taps: below and to the right of the point, a thumb's width away.
glm::vec2 Away(const glm::vec2& point) {
    // Scales the offset by the shorter screen side: at 780 pixels the unit is 2, so the hand waits
    // 72 pixels right and 112 below.
    const float unit = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height())) / 390.0f;
    return point + glm::vec2(36.0f, -56.0f) * unit;
}

}  // namespace

void HandOverlay::OnFirstFrame() {
    const auto ui = Torvin::Base::UiManager::Instance();
    uiCam = ui->Camera();
    uiCanvas = ui->Canvas();
}

void HandOverlay::PointAt(const glm::vec2& screen) {
    if (!pointing) pointingTime = 0.0;
    pointing = true;
    target = screen;
    // OnEnable clears placed, so a hand shown again jumps to its start instead of gliding in from
    // its old place. If Place finds no camera or canvas, placed stays false and the next call
    // tries again.
    if (!placed) {
        currentHandPosition = glm::vec3(Away(screen), 0.0f);
        handPosVelocity = glm::vec3(0.0f);
        Place();
    }
}

void HandOverlay::Place() {
    if (!uiCam || !uiCanvas) {
        const auto ui = Torvin::Base::UiManager::Instance();
        if (!ui) return;
        uiCam = ui->Camera();
        uiCanvas = ui->Canvas();
    }
    if (!uiCam || !uiCanvas || !hand) return;
    hand->transform().SetPosition(
        uiCam->ScreenToWorldPoint({currentHandPosition.x, currentHandPosition.y, uiCanvas->planeDistance()}));
    placed = true;
}

void HandOverlay::OnFrame() {
    pointingTime = pointing ? pointingTime + engine::Time::deltaTime() : 0.0;
    const double phase = std::fmod(pointingTime, kRound);
    // At pointingTime 2.5 the phase is 0.9: the goal is the target and the hand is pressed. The
    // press ends at 1.0, before the retreat starts at 1.15.
    const glm::vec2 aim = !pointing ? engine::Input::pointerPosition() : phase < kBackFrom ? target : Away(target);
    wantedHandPosition = glm::vec3(aim, 0.0f);
    // Pointing, the hand moves in at a pace the eye follows.
    const float smoothTime = pointing ? std::max(handSmoothTime, 0.15f) : handSmoothTime;
    currentHandPosition = SmoothDamp(currentHandPosition, wantedHandPosition, handPosVelocity, smoothTime,
                                     handMaxVelocity, static_cast<float>(engine::Time::deltaTime()));
    Place();
    hand->SetBool("Pressed", pointing ? phase >= kPressFrom && phase < kPressTo : engine::Input::GetButton());
}
