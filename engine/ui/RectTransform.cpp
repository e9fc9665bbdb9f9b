/*
 * Turns anchors, pivot, size delta and anchored position into a local position inside the parent's
 * rectangle, and tests screen points against the result. Setters lay out this element at once but
 * not its children, which follow when they are next laid out themselves. Rectangles are not
 * stored: each query works up the parents until a root canvas, or a parent with neither component,
 * ends the chain.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const Canvas* RootCanvasOn(const SceneObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return (c && c->IsRoot()) ? c : nullptr;
}

}  // namespace

void RectTransform::SetAnchorMin(const glm::vec2& a) {
    anchorMin_ = a;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(const glm::vec2& a) {
    anchorMax_ = a;
    ApplyLayout();
}
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}
void RectTransform::SetPivot(const glm::vec2& p) {
    pivot_ = p;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    // A foreign move not yet folded in is overruled by an explicit position.
    anchoredPosition_ = p;
    hasWritten_ = false;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(const glm::vec2& d) {
    sizeDelta_ = d;
    ApplyLayout();
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const SceneObject& p = parent->sceneObject();
    if (const auto* rt = p.GetComponent<RectTransform>()) return rt->rect();
    if (const Canvas* c = RootCanvasOn(p)) return c->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = RootCanvasOn(sceneObject())) return c->rect();
    return RectIn(parentRect());
}

// The pivot is the origin. With a parent 200 wide, anchors 0.25 and 0.75, size delta 20 and pivot
// 0.5, the width is 0.5 * 200 + 20 = 120 and x is -60.
Rect RectTransform::RectIn(const Rect& parent) const {
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

void RectTransform::ApplyLayout() {
    // A root canvas sets its own pose in PlaceOnCamera(); laying it out here would fight that.
    if (RootCanvasOn(sceneObject())) return;
    ApplyLayoutIn(parentRect());
}

void RectTransform::ApplyLayoutIn(const Rect& parent) {
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    // A move made by others since the last write becomes part of the anchored position: written at
    // 10 and found at 15 adds 5. Without this, the write below would undo the move.
    if (hasWritten_) anchoredPosition_ += glm::vec2(local) - written_;

    const glm::vec2 areaMin = parent.min() + anchorMin_ * parent.size();
    const glm::vec2 areaMax = parent.min() + anchorMax_ * parent.size();
    const glm::vec2 target = areaMin + (areaMax - areaMin) * pivot_ + anchoredPosition_;
    // Local z stays as it is, and an unchanged position is not set again, so the transform's
    // version is not bumped for nothing.
    if (target.x != local.x || target.y != local.y) t.SetLocalPosition({target.x, target.y, local.z});
    written_ = target;
    hasWritten_ = true;
}

// The box around all four projected corners, so for a rotated element it is larger than the
// element itself.
Rect RectTransform::ScreenRect() const {
    const Canvas* c = canvas();
    const Rect r = rect();
    const glm::vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : corners) {
        const glm::vec3 world = transform().TransformPoint(glm::vec3(corner, 0.0f));
        const glm::vec2 screen = c ? c->WorldToScreen(world) : glm::vec2(world);
        lo = glm::min(lo, screen);
        hi = glm::max(hi, screen);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
    const Canvas* c = canvas();
    if (!c) return rect().Contains(glm::vec2(transform().InverseTransformPoint(glm::vec3(screen, 0.0f))));
    return ContainsScreenPoint(screen, *c);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen, const Canvas& canvas) const {
    // Meet the element's own plane along the canvas's view ray, then test in the element's own units: exact for
    // rotated and scaled elements and for a perspective UI camera.
    const Ray ray = canvas.ScreenRay(screen);
    const Transform& t = transform();
    const glm::vec3 normal = t.forward();
    const float facing = glm::dot(ray.direction, normal);
    // The ray runs along the element's plane, so the division below would blow up.
    if (std::abs(facing) < 1e-8f) return false;
    const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
    // The plane lies behind the ray's origin.
    if (distance < 0.0f) return false;
    const glm::vec3 local = t.InverseTransformPoint(ray.GetPoint(distance));
    return rect().Contains(glm::vec2(local));
}

}  // namespace engine
