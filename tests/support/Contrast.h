#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace testing_support {

// The contrast ratio of two sRGB colours, 1 to 21, as the readability guidelines reckon it.
inline double RelativeLuminance(glm::vec3 c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double Contrast(glm::vec3 a, glm::vec3 b) {
    const double x = RelativeLuminance(a), y = RelativeLuminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace testing_support
