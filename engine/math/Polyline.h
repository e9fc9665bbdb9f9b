#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Polyline {
public:
    // Ramer-Douglas-Peucker: keeps the two end points, and between two kept points keeps the point farthest from
    // the segment joining them while that distance exceeds tolerance; every point within tolerance of the
    // simplified line is dropped. The kept points come back in their original order.
    // Fewer than three points come back unchanged.
    static std::vector<glm::vec2> Simplify(const std::vector<glm::vec2>& points, float tolerance);
};

}  // namespace engine
