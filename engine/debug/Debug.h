#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/debug/DebugLine.h"

namespace engine {

// Debug drawing: lines that a window shows over the scene while they last. A line drawn during a frame
// belongs to that frame, one drawn between frames to the next one; a line with duration 0 is shown in that
// frame only, a longer one until its duration has passed.
class Debug {
public:
    static void DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color = glm::vec4(1.0f),
                         float duration = 0.0f, bool depthTest = true);
    // The lines to show now, in the order drawn.
    static const std::vector<DebugLine>& Lines();
    static void ClearLines();
};

}  // namespace engine
