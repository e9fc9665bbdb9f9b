#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// One line of debug drawing, as a window draws it and tests read it.
struct DebugLine {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec4 color{1.0f};  // r, g, b, a
    float duration = 0.0f;  // seconds; 0 = the one frame it belongs to
    bool depthTest = false;
    std::uint64_t frame = 0;  // the frame it was first shown in
    double startTime = 0.0;
};
}  // namespace engine
