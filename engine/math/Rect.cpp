/*
 * Tests a rectangle against a point or another rectangle by ordering its edges on each axis first.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {
namespace {

struct Span {
    float low;
    float high;
};

Span Between(float a, float b) { return {std::min(a, b), std::max(a, b)}; }

}  // namespace

bool Rect::Contains(const glm::vec2& point) const {
    const Span sx = Between(xMin(), xMax());
    const Span sy = Between(yMin(), yMax());
    // With x = 3 and width = -2 the span is 1 to 3, so 1 is inside and 3 is not. A zero width or
    // height contains no point.
    return point.x >= sx.low && point.x < sx.high && point.y >= sy.low && point.y < sy.high;
}

bool Rect::Overlaps(const Rect& other) const {
    const Span ax = Between(xMin(), xMax()), ay = Between(yMin(), yMax());
    const Span bx = Between(other.xMin(), other.xMax()), by = Between(other.yMin(), other.yMax());
    return ax.low < bx.high && bx.low < ax.high && ay.low < by.high && by.low < ay.high;
}

}  // namespace engine
