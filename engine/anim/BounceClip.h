#pragma once
#include "engine/anim/ProceduralClip.h"

namespace engine {

// Hops that grow lower each time: something landing with a little spring. It starts squashed, as on impact.
// A negative height dips instead, as a load settling on its springs.
class BounceClip : public ProceduralClip {
public:
    // `squash`: how much flatter (and wider) the target gets at the lowest point between hops.
    explicit BounceClip(float height = 0.2f, int hops = 2, double duration = 0.45, float squash = 0.08f);

    double Duration() const override { return duration_; }
    PoseOffset Evaluate(double time) const override;

private:
    float height_;
    int hops_;
    double duration_;
    float squash_;
};

}  // namespace engine
