#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

class BoxCollider;
class Collider;
class Rigidbody;

// The one physics world, shared by every loaded scene: the colliders that queries can see, kept in a
// broadphase grid, and the bodies that the physics steps move. Poses are picked up lazily: a query first
// refreshes the colliders whose transform moved since the last query (the transforms say which).
// Queries use buffers owned by the world, so a query into a caller's buffer allocates nothing once warm.
class PhysicsWorld : public FrameSystem {
public:
    static PhysicsWorld& Get();

    // Settings; a process reset puts them back.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g) { gravity_ = g; }
    // The edge of the finest broadphase cell; about the size of the typical collider is best.
    float cellSize() const { return grid_.cellSize(); }
    void SetCellSize(float size);

    // Queries. `direction` need not be unit length; a zero direction finds only what overlaps at the start.
    bool BoxCast(const OrientedBox& box, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, QueryTriggerInteraction triggers);
    // Every hit, nearest first; at most results.size() of them (the nearest). Returns how many were written.
    int BoxCastInto(const OrientedBox& box, const glm::vec3& direction, std::span<RaycastHit> results,
                    float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
    // How many colliders the swept box hits, counting no further than `limit`: the answer of BoxCastInto's
    // count with a buffer of `limit` hits, without working out where or in what order they are hit.
    int BoxCastCount(const OrientedBox& box, const glm::vec3& direction, float maxDistance, LayerMask mask,
                     QueryTriggerInteraction triggers, int limit);
    std::vector<RaycastHit> BoxCastAll(const OrientedBox& box, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggerInteraction triggers);
    // Colliders overlapping or touching the box, in the order they joined the world (each enable is a new
    // joining: a collider disabled and enabled again comes after those that stayed).
    int OverlapBoxInto(const OrientedBox& box, std::span<Ref<Collider>> results, LayerMask mask,
                       QueryTriggerInteraction triggers);
    std::vector<Ref<Collider>> OverlapBox(const OrientedBox& box, LayerMask mask, QueryTriggerInteraction triggers);
    // What OverlapBoxInto finds, in its order, as each collider's world box beside the collider itself: for a
    // caller that wants only their shapes, with no Ref made and no collider read (a level's every piece asks once
    // as the level starts). `boxes` and `colliders` are filled alike, as far as the shorter goes.
    int OverlapShapesInto(const OrientedBox& box, std::span<OrientedBox> boxes, std::span<const Collider*> colliders,
                          LayerMask mask, QueryTriggerInteraction triggers);
    bool CheckBox(const OrientedBox& box, LayerMask mask, QueryTriggerInteraction triggers);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, QueryTriggerInteraction triggers);

    // What queries can see changes when a collider joins, leaves, moves or changes shape; each change leaves
    // the collider and its box (the one it left and the one it took) in a journal, so that a cache of query
    // answers can tell which answers may have changed. The journal keeps the latest kJournalSize entries.
    struct Change {
        Ref<BoxCollider> collider;
        OrientedBox box;
        bool left = false;  // the collider left the world (disabled, deactivated, destroyed) with this box
    };
    static constexpr std::size_t kJournalSize = 1024;
    // The position after the latest change (poses are picked up first).
    std::uint64_t JournalEnd();
    // Calls visit(change) for each change from `from` on, oldest first. False when some of them are no longer
    // kept: then the reader must assume that anything may have changed.
    template <class Visit>
    bool ForEachChangeSince(std::uint64_t from, Visit&& visit);

    // Membership, kept by the components' enable and disable hooks.
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    // The collider's shape changed (centre or size), or whether it is a trigger.
    void Refresh(BoxCollider& collider);
    // The collider is being destroyed: no query sees it from now on, though it stays a member until its
    // disable hook at the end of the frame.
    void Hide(BoxCollider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    std::size_t colliderCount() const { return live_; }

    void PhysicsStep() override;
    void Reset() override;

private:
    // A collider as the queries see it, by slot.
    struct Proxy {
        int layer = 0;
        bool gone = false;  // its collider is being destroyed: kept here, so a query reads no liveness record
        bool trigger = false;  // its collider's, kept here as well
        OrientedBox box;
        BoxCollider* collider = nullptr;  // nullptr: a free slot
        glm::vec3 min{0.0f}, max{0.0f};  // slightly padded bounds of `box`
        std::uint64_t version = 0;
        std::uint64_t join = 0;  // when it joined: orders overlap results whatever slot it reuses
        bool placed = false;
    };
    // What a counting cast reads of a candidate, for every slot side by side: a pile's worth stays in cache.
    struct CountCandidate {
        glm::vec3 center{0.0f};  // the box's
        BoxFacts facts;
        bool gone = false;  // as the proxy's
    };
    struct CastHit {
        float distance;
        std::uint32_t proxy;
        SweepContact contact;
    };

    PhysicsWorld();
    void SyncPoses();
    void Place(std::uint32_t id);
    // Layer and trigger: the cheap part of whether a query takes a candidate.
    bool Accepts(const Proxy& p, LayerMask mask, bool hitTriggers) const;
    // A collider being destroyed is invisible from the Destroy call on; asked after the exact test.
    static bool Visible(const Proxy& p) { return !p.gone; }
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    // The region a query must search: `min`..`max` cut down to where colliders are.
    void Clip(glm::vec3& min, glm::vec3& max) const;
    template <class Visit>
    void ForEachCandidate(glm::vec3 min, glm::vec3 max, LayerMask mask, QueryTriggerInteraction triggers,
                          Visit&& visit);
    void CollectCastHits(const OrientedBox& box, const glm::vec3& direction, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers);
    void WriteHit(const CastHit& h, RaycastHit& out) const;
    // Fills overlapHits_ with the proxies meeting the box, in the order they joined.
    void CollectOverlaps(const OrientedBox& box, LayerMask mask, QueryTriggerInteraction triggers);
    void Note(std::uint32_t id, bool left);
    template <class Hit>
    void ForEachCastCandidate(const Bounds& start, const glm::vec3& d, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers, Hit&& hit);

    bool queriesHitTriggers_ = true;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    SpatialGrid grid_;
    std::vector<Proxy> proxies_;
    std::vector<CountCandidate> counted_;  // by slot, as proxies_
    std::vector<std::uint32_t> freeSlots_;
    std::size_t live_ = 0;
    std::uint64_t joins_ = 0;
    std::vector<Transform*> moved_;
    std::uint64_t syncedLayerEpoch_ = 0;
    // Grows with every collider placed, shrinks on reset only: a query outside it can find nothing.
    glm::vec3 worldMin_{0.0f}, worldMax_{0.0f};
    bool worldEmpty_ = true;
    std::vector<CastHit> castHits_;
    std::vector<std::uint32_t> overlapHits_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Change> journal_;  // a ring of kJournalSize once full
    std::uint64_t journalEnd_ = 0;
};

template <class Visit>
bool PhysicsWorld::ForEachChangeSince(std::uint64_t from, Visit&& visit) {
    const std::uint64_t end = JournalEnd();
    if (end - from > journal_.size()) return false;
    for (std::uint64_t i = from; i < end; ++i) visit(const_cast<const Change&>(journal_[i % kJournalSize]));
    return true;
}

}  // namespace engine
