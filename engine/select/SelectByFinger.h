#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Selectable;

// Selects what a finger points at: a ray from the camera (the main camera unless one is set) through the
// screen point, against the layer mask; the nearest collider hit decides. If its object carries a Selectable,
// that one is selected; if not (a wall, say), nothing is.
class SelectByFinger : public Component {
    ENGINE_CLASS(SelectByFinger)

public:
    std::int32_t layerMask = -1;
    Ref<Camera> camera;

    // Returns what was selected, or nullptr.
    Selectable* SelectAt(const glm::vec2& screen);
};

}  // namespace engine
