/*
 * Turns a screen point into a selection by casting a ray and notifying the Selectable on the
 * object it hits.
 */
#include "engine/select/SelectByFinger.h"

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/select/Selectable.h"

namespace engine {

Selectable* SelectByFinger::SelectAt(const glm::vec2& screen) {
    Camera* cam = camera ? camera.Get() : Camera::main();
    if (!cam) return nullptr;
    const Ray ray = cam->ScreenPointToRay(screen);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, layerMask)) return nullptr;
    Selectable* selectable = hit.collider->sceneObject().GetComponent<Selectable>();
    // A Selectable already being destroyed counts as no selection, so its listeners are not
    // called.
    if (!selectable || selectable->IsDestroying()) return nullptr;
    selectable->Select(&sceneObject());
    return selectable;
}

}  // namespace engine
