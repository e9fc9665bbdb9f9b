/*
 * Finds the UI element under a screen point and the button it belongs to. TopmostAt searches the
 * object tree of each root canvas and keeps the hit from the canvas drawn over the others;
 * ButtonOf then climbs from that element to the nearest enabled button.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool IsInteractive(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (dynamic_cast<const Button*>(c.get())) return true;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget()) return true;
    }
    return false;
}

// Walks in reverse drawing order, so the first hit is the topmost.
SceneObject* HitIn(SceneObject& object, const glm::vec2& screen, const Canvas& canvas) {
    // An inactive or dying object hides its whole subtree from the search.
    if (!object.activeInHierarchy() || object.IsDestroying()) return nullptr;
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children are tried before the parent's own rectangle is looked at, so a child sticking
        // out of its parent can still be hit.
        if (SceneObject* hit = HitIn((*it)->sceneObject(), screen, canvas)) return hit;
    }
    if (!IsInteractive(object)) return nullptr;
    const auto* rt = object.GetComponent<RectTransform>();
    return (rt && rt->ContainsScreenPoint(screen, canvas)) ? &object : nullptr;
}

}  // namespace

SceneObject* UiRaycast::TopmostAt(const glm::vec2& screen) {
    SceneObject* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (!canvas->IsRoot() || canvas->IsDestroying()) continue;
        // Only a canvas with a hit becomes the best, so one drawn on top but empty at this point
        // does not block those below.
        if (bestCanvas && !canvas->DrawsOver(*bestCanvas)) continue;
        if (SceneObject* hit = HitIn(canvas->sceneObject(), screen, *canvas)) {
            best = hit;
            bestCanvas = canvas;
        }
    }
    return best;
}

Button* UiRaycast::ButtonOf(SceneObject* element) {
    // A null element, as when TopmostAt finds nothing, skips the loop and gives nullptr.
    for (Transform* t = element ? &element->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->sceneObject().components()) {
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->IsActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

Button* UiRaycast::ButtonAt(const glm::vec2& screen) { return ButtonOf(TopmostAt(screen)); }

}  // namespace engine
