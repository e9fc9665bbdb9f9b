#pragma once
#include <glm/glm.hpp>

#include "engine/anim/ProceduralClip.h"

namespace engine {

// A side-to-side shake that dies away: a "no" for a tap that is refused.
class ShakeClip : public ProceduralClip {
public:
    // `amplitude` is the first swing's reach along each local axis; `frequency` in swings per second.
    explicit ShakeClip(glm::vec3 amplitude = {0.08f, 0.0f, 0.0f}, double duration = 0.35, double frequency = 14.0);

    double Duration() const override { return duration_; }
    PoseOffset Evaluate(double time) const override;

private:
    glm::vec3 amplitude_;
    double duration_;
    double frequency_;
};

}  // namespace engine
