/*
 * Queries the physics world with a box: sweeping it along a direction, testing it in place, or
 * collecting the colliders it overlaps. Apart from the counting sweep, each query is declared
 * twice, once for a Box and once for a box collider. Results come back as a bool with one hit, as
 * a new vector, or in a buffer the caller supplies and can reuse between calls. The class is all
 * static and holds only a constant, so callers need no instance and no set-up order.
 */
#pragma once
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "base/Math/Box.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace Torvin::Base {

// Box queries on a Box or straight on a box collider (which first becomes its world box).
class PhysicsHelper {
public:
    using Trigger = engine::QueryTriggerInteraction;
    // Default sweep length: no finite distance exceeds it, so a cast without maxDistance has no
    // length limit.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The distance comes before the mask, and an integer converts silently to float: BoxCast(box,
    // dir, hit, 1 << 8) asks for a distance of 256 with the default mask. To pass a mask, pass the
    // distance too. As a bit pattern the default -5 has every bit set except bit 2.
    static bool BoxCast(const Box& box, const glm::vec3& direction, engine::RaycastHit& hitInfo,
                        float maxDistance = kInfinity, engine::LayerMask layerMask = -5,
                        Trigger queryTriggerInteraction = Trigger::UseGlobal);
    static bool BoxCast(const engine::BoxCollider& collider, const glm::vec3& direction, engine::RaycastHit& hitInfo,
                        float maxDistance = kInfinity, engine::LayerMask layerMask = -5,
                        Trigger queryTriggerInteraction = Trigger::UseGlobal);

    static std::vector<engine::RaycastHit> BoxCastAll(const Box& box, const glm::vec3& direction,
                                                      float maxDistance = kInfinity, engine::LayerMask layerMask = -5,
                                                      Trigger queryTriggerInteraction = Trigger::UseGlobal);
    static std::vector<engine::RaycastHit> BoxCastAll(const engine::BoxCollider& collider, const glm::vec3& direction,
                                                      float maxDistance = kInfinity, engine::LayerMask layerMask = -5,
                                                      Trigger queryTriggerInteraction = Trigger::UseGlobal);

    // The span doesn't own its elements, so the caller keeps the buffer alive during the call. Its
    // size caps the result: with 8 elements, a return of 8 can mean exactly 8 hits or more.
    static int BoxCastNonAlloc(const Box& box, const glm::vec3& direction, std::span<engine::RaycastHit> results,
                               float maxDistance = kInfinity, engine::LayerMask layerMask = -5,
                               Trigger queryTriggerInteraction = Trigger::UseGlobal);
    static int BoxCastNonAlloc(const engine::BoxCollider& collider, const glm::vec3& direction,
                               std::span<engine::RaycastHit> results, float maxDistance = kInfinity,
                               engine::LayerMask layerMask = -5, Trigger queryTriggerInteraction = Trigger::UseGlobal);

    // How many colliders the swept box hits, counted no further than `limit`: BoxCastNonAlloc's result with a
    // buffer of `limit` hits, for callers that only count.
    static int BoxCastCount(const Box& box, const glm::vec3& direction, int limit, float maxDistance = kInfinity,
                            engine::LayerMask layerMask = -5, Trigger queryTriggerInteraction = Trigger::UseGlobal);

    // Here the mask directly follows the box, as there is no distance. Its default leaves out bit
    // 2, unlike OverlapBox's.
    static bool CheckBox(const Box& box, engine::LayerMask layermask = -5,
                         Trigger queryTriggerInteraction = Trigger::UseGlobal);
    static bool CheckBox(const engine::BoxCollider& collider, engine::LayerMask layermask = -5,
                         Trigger queryTriggerInteraction = Trigger::UseGlobal);

    // The default mask -1 has every bit set, bit 2 included. With defaults, a collider selected
    // only by bit 2 is therefore open to this query but masked out of CheckBox; pass the same mask
    // to both when their answers must agree.
    static std::vector<engine::Ref<engine::Collider>> OverlapBox(const Box& box, engine::LayerMask layerMask = -1,
                                                                 Trigger queryTriggerInteraction = Trigger::UseGlobal);
    static std::vector<engine::Ref<engine::Collider>> OverlapBox(const engine::BoxCollider& collider,
                                                                 engine::LayerMask layerMask = -1,
                                                                 Trigger queryTriggerInteraction = Trigger::UseGlobal);

    static int OverlapBoxNonAlloc(const Box& box, std::span<engine::Ref<engine::Collider>> results,
                                  engine::LayerMask layerMask = -1,
                                  Trigger queryTriggerInteraction = Trigger::UseGlobal);
    static int OverlapBoxNonAlloc(const engine::BoxCollider& collider, std::span<engine::Ref<engine::Collider>> results,
                                  engine::LayerMask layerMask = -1,
                                  Trigger queryTriggerInteraction = Trigger::UseGlobal);
};

}  // namespace Torvin::Base
