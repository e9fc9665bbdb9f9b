#pragma once
#include <glm/glm.hpp>

#include "base/Ui/BasePanel.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

// A hand on the UI that follows the pointer with a smooth lag and presses while the pointer is held, for
// tutorials and recordings.
class HandOverlay : public Torvin::Base::BasePanel {
    ENGINE_CLASS(HandOverlay)

public:
    // Editor fields.
    float handSmoothTime = 0.0f;   // seconds
    float handMaxVelocity = 0.0f;  // screen pixels per second
    engine::Ref<engine::Animator> hand;

    // A tutorial points the hand at a screen point instead of the pointer: it moves in to the point from below
    // and beside it, taps, and draws back, over and over. The first time, it stands where it starts at once.
    void PointAt(const glm::vec2& screen);
    void FollowPointer() { pointing = false; }

    // Screen pixels, z always 0.
    const glm::vec3& WantedHandPosition() const { return wantedHandPosition; }
    const glm::vec3& CurrentHandPosition() const { return currentHandPosition; }
    const glm::vec3& HandVelocity() const { return handPosVelocity; }

    // Critically damped smoothing of `current` towards `target`: `velocity` carries the motion from step to
    // step, the move per step is limited by `maxSpeed` x `smoothTime`, and the result never passes the target.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);

protected:
    void OnFirstFrame() override;
    void OnEnable() override { placed = false; }
    void OnFrame() override;

private:
    glm::vec3 wantedHandPosition{0.0f};
    glm::vec3 currentHandPosition{0.0f};
    glm::vec3 handPosVelocity{0.0f};
    bool pointing = false;
    glm::vec2 target{0.0f};
    double pointingTime = 0.0;
    bool placed = false;  // the hand has stood somewhere meant since it was last shown
    // Puts the hand's picture where currentHandPosition says.
    void Place();
    engine::Ref<engine::Camera> uiCam;
    engine::Ref<engine::Canvas> uiCanvas;
};
