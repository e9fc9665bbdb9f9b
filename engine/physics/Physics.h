/*
 * Declares the static front through which game code casts boxes and rays, tests overlaps and
 * changes the global physics settings. The single-hit casts return whether they hit and fill a
 * RaycastHit; the other queries return a vector, or fill a span the caller owns and return a
 * count. Masks and trigger handling have defaults, and these differ between the casts and the
 * overlap queries.
 */
#pragma once
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The declarations below use the type only as the argument of Ref, so its full definition is not
// needed here.
class Collider;

// The physics queries and settings, as game code calls them. Every query is exact for boxes: touching counts,
// and a box that already overlaps a collider where a cast starts hits it at distance 0.
class Physics {
public:
    // All 32 bits are set in -1, so the mask holds every layer from 0 to 31.
    static constexpr int AllLayers = -1;
    // Every layer but "ignore raycast" (number 2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    // As a maxDistance this means no limit.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Read at query time by calls whose triggers argument is UseGlobal, so a change takes effect
    // with the next query.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Applied to the rigidbodies in each fixed step, not by the queries.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // halfExtents is half the size: 0.5 on each axis makes a cube of side 1. The quaternion
    // constructor takes w first, so the default (1, 0, 0, 0) is no rotation.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                        RaycastHit& hitInfo, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                        float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest first.
    static std::vector<RaycastHit> BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                              const glm::vec3& direction,
                                              const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                              float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Writes the nearest hits, at most results.size(), nearest first; returns how many.
    static int BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                               std::span<RaycastHit> results, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                               float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Cheaper than OverlapBox when only yes or no matters, because the search ends at the first
    // overlap.
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                         LayerMask layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Mind the default mask: unlike CheckBox, this looks at layer 2 as well, so with default
    // arguments it can return a collider where CheckBox reports nothing.
    static std::vector<Ref<Collider>> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                 const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                                 LayerMask layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Returns the number written, at most results.size(); it does not tell whether more colliders
    // overlapped.
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                  std::span<Ref<Collider>> results,
                                  const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                  LayerMask layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ray from an origin inside a collider hits it at distance 0.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hitInfo,
                        float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
