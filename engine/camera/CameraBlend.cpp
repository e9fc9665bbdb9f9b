/*
 * Turns elapsed time into a blend weight, handling cuts and both ends before the easing curve is
 * applied.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/core/Runtime.h"

namespace engine {

double CameraBlend::Weight(double elapsed) const {
    // Testing for a cut first also keeps the division below away from a zero duration.
    if (IsCut() || elapsed >= duration - Runtime::kTimeEpsilon) return 1.0;
    if (elapsed <= 0.0) return 0.0;
    return Ease(ease, elapsed / duration);
}

double CameraBlend::Ease(BlendEase ease, double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (ease) {
        case BlendEase::Linear:
            return t;
        case BlendEase::EaseIn:
            return t * t * t;
        case BlendEase::EaseOut: {
            const double u = 1.0 - t;
            return 1.0 - u * u * u;
        }
        case BlendEase::EaseInOut: {
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            if (t < 0.5) return 4.0 * t * t * t;
            const double u = 2.0 - 2.0 * t;
            return 1.0 - u * u * u / 2.0;
        }
    }
    return t;
}

}  // namespace engine
