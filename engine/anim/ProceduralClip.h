#pragma once
#include "engine/anim/PoseOffset.h"

namespace engine {

// A short animation computed from time rather than stored as keys. An animator plays it on its visual,
// relative to the pose the visual had when the animator last stood still.
class ProceduralClip {
public:
    virtual ~ProceduralClip() = default;

    virtual double Duration() const = 0;
    // Played for a bool, the clip stays at this time while the bool stays true and plays on to its end once it
    // turns false. Negative: it does not hold, and plays through when the bool turns true.
    virtual double HoldTime() const { return -1.0; }
    // No offset at time 0 and from Duration() on.
    virtual PoseOffset Evaluate(double time) const = 0;
};

}  // namespace engine
