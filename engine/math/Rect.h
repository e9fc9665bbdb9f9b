#pragma once
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned 2D rectangle: (x, y) is its minimum corner, so its maximum corner is (x + width, y + height).
// Width and height may be negative; Contains and Overlaps treat such a rectangle as the span between its two corners.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const glm::vec2& position, const glm::vec2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr glm::vec2 position() const { return {x, y}; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr glm::vec2 min() const { return {x, y}; }
    constexpr glm::vec2 max() const { return {x + width, y + height}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open: the minimum edges belong to the rectangle, the maximum edges to its neighbour, so that
    // rectangles tiling a plane claim every point exactly once.
    bool Contains(const glm::vec2& point) const;
    // True when the interiors meet; rectangles that only share an edge do not overlap.
    bool Overlaps(const Rect& other) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
