/*
 * Turns draws from the shared engine source into signs, booleans, signed magnitudes and vectors.
 * Each call moves that source on, so adding, dropping or reordering a draw changes what later
 * callers get.
 */
#include "base/Extensions/GlobalRandomHelper.h"

#include "engine/core/Random.h"

namespace Torvin::Base {

float GlobalRandomHelper::Sign() { return engine::Random::value() >= 0.5f ? 1.0f : -1.0f; }

int GlobalRandomHelper::SignAsInt() { return engine::Random::value() >= 0.5f ? 1 : -1; }

float GlobalRandomHelper::SignedRange(float min, float max) {
    const bool negative = engine::Random::value() < 0.5f;
    const float magnitude = engine::Random::Range(min, max);
    // With draws of 0.3 and then 4 for the range 2 to 5, the sign is negative and the result is
    // -4.
    return negative ? -magnitude : magnitude;
}

bool GlobalRandomHelper::Bool() { return engine::Random::value() > 0.5f; }

glm::vec3 GlobalRandomHelper::Range(const glm::vec3& min, const glm::vec3& max) {
    // Separate statements: the order of evaluation of constructor arguments is unspecified.
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}

}  // namespace Torvin::Base
