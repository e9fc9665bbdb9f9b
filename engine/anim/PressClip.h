#pragma once
#include <glm/glm.hpp>

#include "engine/anim/ProceduralClip.h"

namespace engine {

// Pressed down, then let go. Played for a bool it holds the pressed pose while the bool stays true.
class PressClip : public ProceduralClip {
public:
    explicit PressClip(float pressedScale = 0.85f, glm::vec3 pressedOffset = glm::vec3(0.0f), double pressTime = 0.08,
                       double releaseTime = 0.12);

    double Duration() const override { return pressTime_ + releaseTime_; }
    double HoldTime() const override { return pressTime_; }
    PoseOffset Evaluate(double time) const override;

private:
    float pressedScale_;
    glm::vec3 pressedOffset_;
    double pressTime_;
    double releaseTime_;
};

}  // namespace engine
