/*
 * Maps a tween's time fraction to its eased fraction, with one formula per curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

double ApplyEase(Ease ease, double x) {
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InCubic:
            return x * x * x;
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at x = 0, a small jump at the start.
            return x == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (x - 1.0));
        case Ease::OutSine:
            return std::sin(x * std::numbers::pi / 2.0);
        case Ease::OutQuad:
            return -x * (x - 2.0);
        case Ease::InBack: {
            constexpr double overshoot = 1.70158;
            // At x = 0.5: 0.25 * (1.35079 - 1.70158), about -0.088.
            return x * x * ((overshoot + 1.0) * x - overshoot);
        }
    }
    return x;
}

}  // namespace engine
