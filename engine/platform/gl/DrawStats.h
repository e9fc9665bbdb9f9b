#pragma once
#include <cstdint>

namespace engine::gl {

// What the last frame cost the GPU's front end.
struct DrawStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;  // of drawCalls, those of the sun's shadow map
    int meshInstances = 0;
    int outlineInstances = 0;
    int uiQuads = 0;
    // Every triangle submitted, instances, outlines, labels, particles and UI included.
    std::int64_t triangles = 0;
};

}  // namespace engine::gl
