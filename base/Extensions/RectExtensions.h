#pragma once
#include <glm/vec2.hpp>

#include "engine/math/Rect.h"

namespace Torvin::Base {

class RectExtensions {
public:
    // Each coordinate clamped into the closed span between the rectangle's corners on its axis.
    static glm::vec2 Clamp(const engine::Rect& rect, const glm::vec2& position);
    // Grows by amount on every side; a negative amount shrinks it.
    static engine::Rect Expand(const engine::Rect& rect, float amount);
    static engine::Rect Translate(const engine::Rect& rect, const glm::vec2& amount);
};

}  // namespace Torvin::Base
