#include "engine/math/Polyline.h"

#include <cstddef>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Distance from p to the segment ab (to the point a when the segment has no length).
float DistanceToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return glm::distance(p, a);
    const float s = glm::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::distance(p, a + ab * s);
}

}  // namespace

std::vector<glm::vec2> Polyline::Simplify(const std::vector<glm::vec2>& points, float tolerance) {
    const std::size_t n = points.size();
    if (n < 3) return points;

    std::vector<bool> keep(n, false);
    keep.front() = keep.back() = true;
    // An explicit stack instead of recursion: a long, finely wiggling line would otherwise recurse once per point.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        float farthest = -1.0f;
        std::size_t index = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const float d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (index != first && farthest > tolerance) {
            keep[index] = true;
            spans.emplace_back(first, index);
            spans.emplace_back(index, last);
        }
    }

    std::vector<glm::vec2> simplified;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) simplified.push_back(points[i]);
    }
    return simplified;
}

}  // namespace engine
