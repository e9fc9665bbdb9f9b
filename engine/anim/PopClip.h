#pragma once
#include "engine/anim/ProceduralClip.h"

namespace engine {

// Swells to a peak scale and settles back: draws the eye to something that has become available.
class PopClip : public ProceduralClip {
public:
    explicit PopClip(float peakScale = 1.2f, double duration = 0.3);

    double Duration() const override { return duration_; }
    PoseOffset Evaluate(double time) const override;

private:
    float peakScale_;
    double duration_;
};

}  // namespace engine
