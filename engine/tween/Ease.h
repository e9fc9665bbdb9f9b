#pragma once

namespace engine {

// The easing curves a tween can follow. A tween that names none follows OutQuad.
enum class Ease {
    Linear,
    InCubic,
    InExpo,   // 2^(10(x - 1)), and exactly 0 at x = 0
    OutSine,
    OutQuad,
    InBack,   // overshoot 1.70158: dips below 0 before it rises
};

// The eased fraction for a fraction x of the tween's time, 0 <= x <= 1. Every curve gives 1 at x = 1.
double ApplyEase(Ease ease, double x);

}  // namespace engine
