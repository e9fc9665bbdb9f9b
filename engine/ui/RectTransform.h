#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;

// Anchored layout of a UI element inside its parent's rectangle (the parent's RectTransform, or the canvas).
// The anchors are fractions of the parent rectangle; the element's pivot sits at the point of the anchor area
// chosen by the pivot, moved by anchoredPosition; its size is the anchor area's size plus sizeDelta.
// The layout drives the transform's local x and y (z is left alone) in the parent's units. A transform moved
// by other code keeps its move: the next layout folds it into anchoredPosition. A parent without a rectangle
// counts as an empty one at its origin.
class RectTransform : public Component {
    ENGINE_CLASS(RectTransform)

public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const glm::vec2& a);
    void SetAnchorMax(const glm::vec2& a);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& p);
    void SetAnchoredPosition(const glm::vec2& p);
    void SetSizeDelta(const glm::vec2& d);

    // The element's rectangle in its own units, the pivot at the origin. On the canvas's own object: the
    // canvas rectangle.
    Rect rect() const;
    Rect parentRect() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

    // Bounds on the screen of the element's four corners.
    Rect ScreenRect() const;
    // Whether the element's rectangle, as seen through its canvas, covers the screen point.
    bool ContainsScreenPoint(const glm::vec2& screen) const;
    bool ContainsScreenPoint(const glm::vec2& screen, const Canvas& canvas) const;

    // Brings the transform in line with the layout (the canvas calls it for every element, parents first).
    void ApplyLayout();
    // The same for an element below a root canvas, given its parent's rectangle: a canvas's layout walks its
    // tree down with each parent's rectangle in hand instead of working each one out again from the canvas.
    void ApplyLayoutIn(const Rect& parent);
    // The rectangle of an element below a root canvas whose parent's rectangle is `parent`.
    Rect RectIn(const Rect& parent) const;

protected:
    void OnCreate() override { ApplyLayout(); }
    // The canvas's layout passes hidden elements by: one shown is brought up to date at once, parents first.
    void OnEnable() override { ApplyLayout(); }

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    // What the layout last wrote into the transform, to tell a foreign move from our own.
    glm::vec2 written_{0.0f};
    bool hasWritten_ = false;
};

}  // namespace engine
