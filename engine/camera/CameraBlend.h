#pragma once

namespace engine {

// The shape of a blend's progress over its time, t in [0, 1] to a weight in [0, 1]:
//   Linear     t
//   EaseIn     t^3
//   EaseOut    1 - (1 - t)^3
//   EaseInOut  4 t^3 for t < 1/2, else 1 - (2 - 2 t)^3 / 2
enum class BlendEase { Linear, EaseIn, EaseOut, EaseInOut };

// How a camera driver moves to a newly live virtual camera. A duration of zero or less is a cut.
struct CameraBlend {
    BlendEase ease = BlendEase::EaseInOut;
    double duration = 1.0;

    bool IsCut() const { return duration <= 0.0; }
    // The weight of the target after `elapsed` seconds: 0 at the start, exactly 1 once the duration is over
    // (within the engine's time tolerance, so a blend of d seconds ends on the frame that reaches d).
    double Weight(double elapsed) const;

    static double Ease(BlendEase ease, double t);
};

}  // namespace engine
