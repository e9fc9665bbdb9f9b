#include "base/Extensions/RectExtensions.h"

#include "base/Math/MinMax.h"

namespace Torvin::Base {

glm::vec2 RectExtensions::Clamp(const engine::Rect& rect, const glm::vec2& position) {
    // MinMax orders its ends, so a rectangle with a negative size clamps into the span between its corners.
    return {MinMax(rect.xMin(), rect.xMax()).Clamp(position.x), MinMax(rect.yMin(), rect.yMax()).Clamp(position.y)};
}

engine::Rect RectExtensions::Expand(const engine::Rect& rect, float amount) {
    return {rect.x - amount, rect.y - amount, rect.width + 2 * amount, rect.height + 2 * amount};
}

engine::Rect RectExtensions::Translate(const engine::Rect& rect, const glm::vec2& amount) {
    return {rect.x + amount.x, rect.y + amount.y, rect.width, rect.height};
}

}  // namespace Torvin::Base
