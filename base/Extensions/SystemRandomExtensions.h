#pragma once
#include "engine/math/SeededRandom.h"

namespace Torvin::Base {

// Draws from a generator that the caller owns; one NextDouble per call.
class SystemRandomExtensions {
public:
    // NextDouble converted to float (which may round a value just below 1 up to 1).
    static float NextFloat(engine::SeededRandom& r);
    // (max - min) * f + min in float, f being NextDouble converted to float.
    static float NextFloat(engine::SeededRandom& r, float min, float max);
    // -1 when NextDouble is below 0.5, else +1.
    static float NextSign(engine::SeededRandom& r);
    static int NextSignAsInt(engine::SeededRandom& r);
    // True when NextDouble is at least 0.5.
    static bool NextBool(engine::SeededRandom& r);
};

}  // namespace Torvin::Base
