/*
 * Orders or gathers the ends of a float range, then shifts, widens, samples and tests it. The
 * queries read the current ends without reordering them, so they depend on what earlier changes
 * left there.
 */
#include "base/Math/MinMax.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/StdCompat.h"

namespace Torvin::Base {
namespace {

std::string FloatText(float value) {
    char buffer[32];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    // The text is cut at result.ptr, so the buffer needs no terminating null.
    return std::string(buffer, result.ptr);
}

}  // namespace

MinMax::MinMax(float minimum, float maximum) {
    if (minimum < maximum) {
        min = minimum;
        max = maximum;
    } else {
        min = maximum;
        max = minimum;
    }
}

MinMax::MinMax(std::span<const float> values)
    : min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest()) {
    // The ends start inverted so that the first finite value replaces both: 3, 1, 2 goes from 3..3
    // to 1..3. A NaN fails both comparisons and is skipped.
    for (const float value : values) {
        if (value < min) min = value;
        if (value > max) max = value;
    }
}

MinMax MinMax::Offset(float amount) {
    min += amount;
    max += amount;
    return *this;
}

MinMax MinMax::Expand(float amount) {
    // Expanding 2..4 by 2 gives 1..5.
    min -= amount / 2;
    max += amount / 2;
    return *this;
}

float MinMax::GetRandomValue() const { return engine::Random::Range(min, max); }

bool MinMax::Contains(float value) const { return min <= value && value <= max; }

float MinMax::GetScaledValue(float part) const { return min + (max - min) * part; }

float MinMax::Clamp(float value) const {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

std::string MinMax::ToString() const { return FloatText(min) + " - " + FloatText(max); }

}  // namespace Torvin::Base
