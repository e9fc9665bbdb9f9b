/*
 * Runs box sweeps, overlap tests and hit counts against the physics scene, from either a Box or a
 * box collider. The collider forms first turn the collider into a world-space Box and then call
 * the Box form of the same name, so the unpacking into centre, half extents and rotation is
 * written once per query. The Box forms pass their filters and results straight through and keep
 * no state between calls.
 */
#include "base/PhysicsHelper.h"

#include "base/Extensions/BoxColliderExtensions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Torvin::Base {

using engine::Physics;

bool PhysicsHelper::BoxCast(const Box& box, const glm::vec3& direction, engine::RaycastHit& hitInfo,
                            float maxDistance, engine::LayerMask layerMask, Trigger queryTriggerInteraction) {
    // The rotation goes between hitInfo and maxDistance here, unlike in this method's own
    // parameter list, so keep the order when editing. The direction is handed on as given, without
    // normalising.
    return Physics::BoxCast(box.center, box.halfExtents, direction, hitInfo, box.rotation, maxDistance, layerMask,
                            queryTriggerInteraction);
}
bool PhysicsHelper::BoxCast(const engine::BoxCollider& collider, const glm::vec3& direction,
                            engine::RaycastHit& hitInfo, float maxDistance, engine::LayerMask layerMask,
                            Trigger queryTriggerInteraction) {
    // The world box is computed anew on each call, so nothing cached has to be refreshed after the
    // collider moves. The argument is a Box, which selects the overload above rather than this one
    // again.
    return BoxCast(BoxColliderExtensions::GetWorldBox(collider), direction, hitInfo, maxDistance, layerMask,
                   queryTriggerInteraction);
}

std::vector<engine::RaycastHit> PhysicsHelper::BoxCastAll(const Box& box, const glm::vec3& direction,
                                                          float maxDistance, engine::LayerMask layerMask,
                                                          Trigger queryTriggerInteraction) {
    // With no hit parameter to fill, the rotation follows the direction directly. The hits come
    // back in a vector that the caller owns.
    return Physics::BoxCastAll(box.center, box.halfExtents, direction, box.rotation, maxDistance, layerMask,
                               queryTriggerInteraction);
}
std::vector<engine::RaycastHit> PhysicsHelper::BoxCastAll(const engine::BoxCollider& collider,
                                                          const glm::vec3& direction, float maxDistance,
                                                          engine::LayerMask layerMask,
                                                          Trigger queryTriggerInteraction) {
    // The query receives only the box, not the collider it came from, so the layer mask and
    // trigger setting are the only filters passed on.
    return BoxCastAll(BoxColliderExtensions::GetWorldBox(collider), direction, maxDistance, layerMask,
                      queryTriggerInteraction);
}

int PhysicsHelper::BoxCastNonAlloc(const Box& box, const glm::vec3& direction, std::span<engine::RaycastHit> results,
                                   float maxDistance, engine::LayerMask layerMask, Trigger queryTriggerInteraction) {
    // The span is a view of the caller's storage, which must stay alive through the call; its
    // length travels with it, so no separate capacity is passed. The int result is returned
    // unchanged.
    return Physics::BoxCastNonAlloc(box.center, box.halfExtents, direction, results, box.rotation, maxDistance,
                                    layerMask, queryTriggerInteraction);
}
int PhysicsHelper::BoxCastNonAlloc(const engine::BoxCollider& collider, const glm::vec3& direction,
                                   std::span<engine::RaycastHit> results, float maxDistance,
                                   engine::LayerMask layerMask, Trigger queryTriggerInteraction) {
    // The temporary Box lives until the whole call has finished, so passing it by reference is
    // enough.
    return BoxCastNonAlloc(BoxColliderExtensions::GetWorldBox(collider), direction, results, maxDistance, layerMask,
                           queryTriggerInteraction);
}

int PhysicsHelper::BoxCastCount(const Box& box, const glm::vec3& direction, int limit, float maxDistance,
                                engine::LayerMask layerMask, Trigger queryTriggerInteraction) {
    // This query goes to the physics world directly instead of through Physics, so the three box
    // values are packed into an OrientedBox first. The limit comes third in this method but last
    // in the world's call.
    return engine::PhysicsWorld::Get().BoxCastCount(engine::OrientedBox(box.center, box.halfExtents, box.rotation),
                                                    direction, maxDistance, layerMask, queryTriggerInteraction, limit);
}

bool PhysicsHelper::CheckBox(const Box& box, engine::LayerMask layermask, Trigger queryTriggerInteraction) {
    // A test in place: there is no direction or distance, and the half extents go in as stored,
    // without doubling.
    return Physics::CheckBox(box.center, box.halfExtents, box.rotation, layermask, queryTriggerInteraction);
}
bool PhysicsHelper::CheckBox(const engine::BoxCollider& collider, engine::LayerMask layermask,
                             Trigger queryTriggerInteraction) {
    return CheckBox(BoxColliderExtensions::GetWorldBox(collider), layermask, queryTriggerInteraction);
}

std::vector<engine::Ref<engine::Collider>> PhysicsHelper::OverlapBox(const Box& box, engine::LayerMask layerMask,
                                                                     Trigger queryTriggerInteraction) {
    // Same box and filters as CheckBox, but the result is the colliders themselves, in a vector
    // owned by the caller.
    return Physics::OverlapBox(box.center, box.halfExtents, box.rotation, layerMask, queryTriggerInteraction);
}
std::vector<engine::Ref<engine::Collider>> PhysicsHelper::OverlapBox(const engine::BoxCollider& collider,
                                                                     engine::LayerMask layerMask,
                                                                     Trigger queryTriggerInteraction) {
    return OverlapBox(BoxColliderExtensions::GetWorldBox(collider), layerMask, queryTriggerInteraction);
}

int PhysicsHelper::OverlapBoxNonAlloc(const Box& box, std::span<engine::Ref<engine::Collider>> results,
                                      engine::LayerMask layerMask, Trigger queryTriggerInteraction) {
    // The results span sits before the rotation here, whereas OverlapBox has the rotation right
    // after the half extents.
    return Physics::OverlapBoxNonAlloc(box.center, box.halfExtents, results, box.rotation, layerMask,
                                       queryTriggerInteraction);
}
int PhysicsHelper::OverlapBoxNonAlloc(const engine::BoxCollider& collider,
                                      std::span<engine::Ref<engine::Collider>> results, engine::LayerMask layerMask,
                                      Trigger queryTriggerInteraction) {
    // The caller's span passes through both calls without being copied, so the entries are written
    // into the caller's own storage.
    return OverlapBoxNonAlloc(BoxColliderExtensions::GetWorldBox(collider), results, layerMask,
                              queryTriggerInteraction);
}

}  // namespace Torvin::Base
