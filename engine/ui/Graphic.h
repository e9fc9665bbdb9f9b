#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Something the UI draws in its object's rectangle (see RectTransform). A graphic that is a raycast target
// catches pointers: it can be the topmost UI element under a finger, and then the finger does not reach the
// world.
class Graphic : public Component {
public:
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_;
};

}  // namespace engine
