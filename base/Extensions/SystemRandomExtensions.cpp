/*
 * Shapes one double from the caller's generator into a float, a sign or a boolean, leaving all
 * state in that generator.
 */
#include "base/Extensions/SystemRandomExtensions.h"

namespace Torvin::Base {

float SystemRandomExtensions::NextFloat(engine::SeededRandom& r) { return static_cast<float>(r.NextDouble()); }

float SystemRandomExtensions::NextFloat(engine::SeededRandom& r, float min, float max) {
    const float f = static_cast<float>(r.NextDouble());
    // For min 2, max 6 and f 0.25 this gives 4 * 0.25 + 2 = 3.
    return (max - min) * f + min;
}

float SystemRandomExtensions::NextSign(engine::SeededRandom& r) { return r.NextDouble() < 0.5 ? -1.0f : 1.0f; }

int SystemRandomExtensions::NextSignAsInt(engine::SeededRandom& r) { return r.NextDouble() < 0.5 ? -1 : 1; }

bool SystemRandomExtensions::NextBool(engine::SeededRandom& r) { return r.NextDouble() >= 0.5; }

}  // namespace Torvin::Base
