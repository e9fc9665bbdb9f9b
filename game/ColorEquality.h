#pragma once
#include <glm/glm.hpp>

// Two colours are the same when the squared differences of their four channels sum to less than the single
// float nearest 1e-10. Every colour test of bricks, lorries and stacks goes through here.
inline bool ColorsEqual(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.9999994e-11f;
}
