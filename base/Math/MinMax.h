#pragma once
#include <span>
#include <string>

namespace Torvin::Base {

// A closed float range. The constructors put min <= max; nothing keeps it so afterwards: the fields are
// public, and Offset and Expand do plain arithmetic.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    MinMax() = default;
    // Either order: the smaller value becomes min.
    MinMax(float minimum, float maximum);
    // The smallest and largest of values. With no values min stays at the largest finite float and max at the
    // lowest one, a range that contains nothing.
    explicit MinMax(std::span<const float> values);

    // Shifts both ends by amount; changes this range and returns the changed value.
    MinMax Offset(float amount);
    // Widens by amount in all, half on each side; changes this range and returns the changed value.
    MinMax Expand(float amount);

    // Uniform in [min, max], both ends included, from the engine's global random source.
    float GetRandomValue() const;
    // Both ends included.
    bool Contains(float value) const;
    // min + (max - min) * part, part not clamped: 0 gives min, 1 gives max, beyond them it extrapolates.
    float GetScaledValue(float part) const;
    float Clamp(float value) const;

    // "min - max", each in the shortest text that reads back as the same float: 1.5 and 3 give "1.5 - 3".
    std::string ToString() const;

    friend bool operator==(const MinMax&, const MinMax&) = default;
};

}  // namespace Torvin::Base
