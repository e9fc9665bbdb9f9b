#pragma once
#include <glm/glm.hpp>

namespace engine::gl {

// One particle as the renderer draws it: a soft round quad that faces the camera.
struct Billboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;      // world units across
    float rotation = 0.0f;  // degrees about the view axis
    glm::vec4 color{1.0f};
};

}  // namespace engine::gl
