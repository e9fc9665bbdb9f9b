/*
 * Moves a hand picture smoothly after the pointer, or after a set target while `pointing` is on.
 * Smoothing works in screen coordinates, and the result is then placed on the canvas plane.
 */
#include "game/Ui/HandOverlay.h"

#include <algorithm>
#include <cmath>

#include "base/Ui/UiManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

glm::vec3 HandOverlay::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                  float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of exp(-x), which keeps the motion stable over long frames.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const glm::vec3 aim = target;
    glm::vec3 change = current - aim;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Limits the distance chased: a top speed of 1000 and a smooth time of 0.1 allow 100.
    if (length > maxChange) change = change / length * maxChange;
    const glm::vec3 goal = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    glm::vec3 result = goal + (change + temp) * k;

    // A positive product means the step went past the target, so the hand stops exactly on it with
    // no speed left.
    if (glm::dot(aim - current, result - aim) > 0.0f) {
        result = aim;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

void HandOverlay::OnFirstFrame() {
    const auto ui = Torvin::Base::UiManager::Instance();
    uiCam = ui->Camera();
    uiCanvas = ui->Canvas();
}

void HandOverlay::OnFrame() {
    pointingTime = pointing ? pointingTime + engine::Time::deltaTime() : 0.0;
    wantedHandPosition = glm::vec3(pointing ? target : engine::Input::pointerPosition(), 0.0f);
    currentHandPosition = SmoothDamp(currentHandPosition, wantedHandPosition, handPosVelocity, handSmoothTime,
                                     handMaxVelocity, static_cast<float>(engine::Time::deltaTime()));
    hand->transform().SetPosition(
        uiCam->ScreenToWorldPoint({currentHandPosition.x, currentHandPosition.y, uiCanvas->planeDistance()}));
    // While pointing, the hand taps once a second: at 1.3 seconds it is up, at 1.7 pressed.
    hand->SetBool("Pressed", pointing ? std::fmod(pointingTime, 1.0) > 0.6 : engine::Input::GetButton());
}
