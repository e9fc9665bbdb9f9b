#pragma once
#include "engine/math/Gradient.h"

namespace Torvin::Base {

class GradientExtensions {
public:
    // A new gradient that runs the other way: every key at time t moves to 1 - t, the key order reversed.
    // The new gradient has the default blend mode, whatever the source's mode; the source is unchanged.
    static engine::Gradient Reverse(const engine::Gradient& gradient);
};

}  // namespace Torvin::Base
