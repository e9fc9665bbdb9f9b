/*
 * Passes the static query and settings calls on to the single PhysicsWorld and keeps no state of
 * its own. Each box query first builds an OrientedBox from the centre, half extents and rotation,
 * since that is the shape the world's queries take. The world brings its collider poses up to date
 * inside the query, so the caller need not sync anything after moving objects.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/OrientedBox.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The flag decides only the queries passed UseGlobal; Ignore and Collide override it.
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }
glm::vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { PhysicsWorld::Get().SetGravity(g); }

// The direction may have any length, as the world scales it to unit length; maxDistance therefore
// counts world units, not multiples of the direction. hitInfo is written only when the result is
// true.
bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hitInfo, const glm::quat& orientation, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().BoxCast(OrientedBox(center, halfExtents, orientation), direction, hitInfo,
                                       maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation,
                                            float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().BoxCastAll(OrientedBox(center, halfExtents, orientation), direction, maxDistance,
                                          layerMask, triggers);
}

// The world gathers every hit before it picks the nearest, so a short span loses the farthest
// ones: with hits at 1, 2 and 5 and room for two, the results are 1 and 2.
int Physics::BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                             std::span<RaycastHit> results, const glm::quat& orientation, float maxDistance,
                             LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().BoxCastInto(OrientedBox(center, halfExtents, orientation), direction, results,
                                           maxDistance, layerMask, triggers);
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().CheckBox(OrientedBox(center, halfExtents, orientation), layerMask, triggers);
}

// The colliders come in the order they joined the world, not by distance.
std::vector<Ref<Collider>> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                               const glm::quat& orientation, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapBox(OrientedBox(center, halfExtents, orientation), layerMask, triggers);
}

// When the span is too short, the colliders that joined first are kept. Elements past the returned
// count are left as they were.
int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                std::span<Ref<Collider>> results, const glm::quat& orientation, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapBoxInto(OrientedBox(center, halfExtents, orientation), results, layerMask,
                                              triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hitInfo, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hitInfo, maxDistance, layerMask, triggers);
}

}  // namespace engine
