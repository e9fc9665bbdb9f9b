/*
 * Keeps a proxy with a cached box for each collider and answers casts and overlaps in two stages:
 * a grid or a plain scan yields candidates by padded world bounds, then BoxIntersection or
 * SweepProbe decides exactly. Queries run SyncPoses before they look at candidates, so moved
 * transforms and changed layers are picked up lazily. A proxy's id indexes proxies_ and counted_
 * alike and is also its key in the grid, so the three must change together. Cast and overlap hits
 * are gathered in member buffers that the next such query overwrites. Each placement and removal
 * is also logged in a ring journal, and the fixed step integrates the registered rigidbodies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Casts up to this length use their own distance as the travel; longer ones are first cut to a
// finite reach.
constexpr float kShortCast = 1000.0f;

// The broadphase must never drop a pair that the exact test would accept, so its boxes are a little larger
// than float rounding could ever make the difference.
void Padded(const Bounds& b, glm::vec3& min, glm::vec3& max) {
    // The pad grows with the coordinates because float spacing does: at centre 100 with extent 1
    // it is 101 * 4e-6 + 1e-6, about 0.000405. The constant term keeps it above zero at the
    // origin.
    const glm::vec3 pad = (glm::abs(b.center) + b.extents) * 4e-6f + glm::vec3(1e-6f);
    min = b.center - b.extents - pad;
    max = b.center + b.extents + pad;
}

// The grid sees a collider only from queries whose mask holds its layer.
std::uint32_t LayerGroup(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// A zero vector stays zero instead of turning into NaN, and so does one whose length is NaN, since
// the comparison then fails.
glm::vec3 Unit(const glm::vec3& v) {
    const float length = glm::length(v);
    if (length == 1.0f) return v;  // the world axes most casts go along: dividing would change nothing
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // The initialiser runs on the first call only, so the world is created and registered with the
    // Runtime exactly once.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        Runtime::Get().AddSystem(w, SystemRank::Physics);
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    castHits_.reserve(64);
    overlapHits_.reserve(64);
    journal_.reserve(kJournalSize);
}

// ---- journal ---------------------------------------------------------------------------------------------

void PhysicsWorld::Note(std::uint32_t id, bool left) {
    // Reads the proxy as it stands, so it must run before the box is overwritten or the collider
    // pointer cleared.
    const Proxy& p = proxies_[id];
    Change change{Ref<BoxCollider>(p.collider), p.box, left};
    // While the journal fills, journalEnd_ equals its size; from then on the remainder points at
    // the oldest entry, which is replaced. journalEnd_ counts every change since the last Reset
    // and is not wrapped, so a reader can tell from it how many entries have been added.
    if (journal_.size() < kJournalSize) journal_.push_back(std::move(change));
    else journal_[journalEnd_ % kJournalSize] = std::move(change);
    ++journalEnd_;
}

// Syncs first, so that moves made since the last query are already in the journal when its end is
// reported.
std::uint64_t PhysicsWorld::JournalEnd() {
    SyncPoses();
    return journalEnd_;
}

void PhysicsWorld::SetCellSize(float size) {
    // Clearing empties the grid, so each live proxy is filed again under its old id, from the
    // padded box it already has. Free slots have no collider and are skipped.
    grid_.Clear(size);
    for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
        const Proxy& p = proxies_[id];
        if (p.collider) grid_.Insert(id, p.min, p.max, LayerGroup(p.layer));
    }
}

// ---- membership ------------------------------------------------------------------------------------------

void PhysicsWorld::Add(BoxCollider& collider) {
    // A collider that already has a proxy is left alone; adding it twice would leave two proxies
    // for one collider.
    if (collider.proxy_ != BoxCollider::kNoProxy) return;
    std::uint32_t id;
    if (!freeSlots_.empty()) {
        id = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        counted_.emplace_back();
    }
    // A reused slot still holds the data of its last owner. Without the reset, placed would still
    // be true and Place would log that old box as one this collider leaves.
    proxies_[id] = Proxy{};
    counted_[id] = CountCandidate{};
    proxies_[id].collider = &collider;
    // Join numbers keep rising while slots are reused, so they, not the ids, give the order in
    // which colliders arrived.
    proxies_[id].join = ++joins_;
    proxies_[id].gone = counted_[id].gone = collider.IsDestroying();
    collider.transform().WatchMoves();
    collider.proxy_ = id;
    ++live_;
    // Comes last, because placing reads the collider, its transform and its object through the
    // proxy.
    Place(id);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    const std::uint32_t id = collider.proxy_;
    if (id == BoxCollider::kNoProxy) return;
    // Must come before the pointer is cleared, as the journal entry takes its collider from the
    // proxy.
    Note(id, true);
    grid_.Remove(id);
    // The slot stays in the array as a hole rather than being erased, which would shift the ids
    // the grid and the other colliders hold.
    proxies_[id].collider = nullptr;
    freeSlots_.push_back(id);
    collider.proxy_ = BoxCollider::kNoProxy;
    --live_;
}

void PhysicsWorld::Hide(BoxCollider& collider) {
    const std::uint32_t id = collider.proxy_;
    if (id == BoxCollider::kNoProxy) return;
    // The proxy keeps its place in the grid and is only flagged. Both copies must be set, since
    // BoxCastCount reads the one in counted_.
    proxies_[id].gone = counted_[id].gone = true;
}

// Places the collider again even if its transform has not moved. Changes of the collider itself,
// such as its trigger flag, do not show in the transform version that SyncPoses compares.
void PhysicsWorld::Refresh(BoxCollider& collider) {
    if (collider.proxy_ != BoxCollider::kNoProxy) Place(collider.proxy_);
}

// Reads everything anew from the collider and its object, then updates the cached box, the
// counting data, the grid and the journal in one go. A move thus logs two entries, the old box and
// the new one, while a first placement logs one.
void PhysicsWorld::Place(std::uint32_t id) {
    Proxy& p = proxies_[id];
    if (p.placed) Note(id, false);  // the box it leaves
    p.placed = true;
    p.version = p.collider->transform().version();
    p.layer = p.collider->sceneObject().layer();
    p.trigger = p.collider->isTrigger();
    p.collider->pose_ = p.collider->PoseFromTransform();
    p.box = OrientedBox(p.collider->pose_.center, p.collider->pose_.halfSize, p.collider->pose_.rotation);
    counted_[id].center = p.box.center;
    counted_[id].facts = BoxFacts::Of(p.box);
    Padded(p.box.bounds(), p.min, p.max);
    grid_.Update(id, p.min, p.max, LayerGroup(p.layer));
    Note(id, false);  // the box it takes
    if (worldEmpty_) {
        worldMin_ = p.min;
        worldMax_ = p.max;
        worldEmpty_ = false;
    } else {
        // The world bounds only grow until Reset: removing or moving a collider never shrinks
        // them. They may thus be wider than the colliders need, which costs time but drops no
        // candidate.
        worldMin_ = glm::min(worldMin_, p.min);
        worldMax_ = glm::max(worldMax_, p.max);
    }
}

void PhysicsWorld::SyncPoses() {
    // The epoch is shared by all objects, so a change says only that some layer changed somewhere,
    // and each proxy is compared. The box is the same, so only its group in the grid is updated
    // and nothing is journaled.
    if (SceneObject::layerEpoch() != syncedLayerEpoch_) {
        for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
            Proxy& p = proxies_[id];
            if (!p.collider || p.layer == p.collider->sceneObject().layer()) continue;
            p.layer = p.collider->sceneObject().layer();
            grid_.Update(id, p.min, p.max, LayerGroup(p.layer));
        }
        syncedLayerEpoch_ = SceneObject::layerEpoch();
    }
    // Only the transforms that moved: a still pile costs nothing, whatever else flies about.
    Transform::TakeMoved(moved_);
    for (Transform* t : moved_) {
        // One object may carry several box colliders, and each has a proxy of its own to bring up
        // to date.
        for (const auto& c : t->sceneObject().components()) {
            auto* collider = dynamic_cast<BoxCollider*>(c.get());
            if (!collider || collider->proxy_ == BoxCollider::kNoProxy) continue;
            // Equal versions mean that Add or Refresh has already placed the collider since the
            // move; placing it again would only add journal entries.
            if (proxies_[collider->proxy_].version != t->version()) Place(collider->proxy_);
        }
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.slot_ != Rigidbody::kNoSlot) return;
    body.slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    const std::uint32_t slot = body.slot_;
    if (slot == Rigidbody::kNoSlot) return;
    // The last body fills the gap, so removal takes constant time but changes the order: removing
    // A from A, B, C leaves C, B.
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot_ = slot;
    bodies_.pop_back();
    // Must follow the line that sets the moved body's slot: when the removed body is itself the
    // last one, both write the same field and this value has to stand.
    body.slot_ = Rigidbody::kNoSlot;
}

// ---- frame -----------------------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep() {
    const float dt = static_cast<float>(Runtime::kFixedStep);
    // Goes by index and reads the size on each pass, so the vector may grow during the loop
    // without invalidating it.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i]->IsDestroying()) bodies_[i]->Integrate(dt, gravity_);
    }
}

void PhysicsWorld::Reset() {
    // Colliders and bodies outlive the reset, so their handles are cleared while the arrays can
    // still reach them. A later Remove then does nothing, and a later Add registers them afresh.
    for (Proxy& p : proxies_) {
        if (p.collider) p.collider->proxy_ = BoxCollider::kNoProxy;
    }
    for (Rigidbody* b : bodies_) b->slot_ = Rigidbody::kNoSlot;
    proxies_.clear();
    counted_.clear();
    freeSlots_.clear();
    bodies_.clear();
    live_ = 0;
    joins_ = 0;
    journal_.clear();
    journalEnd_ = 0;
    grid_.Clear(1.0f);
    worldEmpty_ = true;
    queriesHitTriggers_ = true;
    gravity_ = {0.0f, -9.81f, 0.0f};
}

// ---- candidates ------------------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    // Reached for UseGlobal, where the world's own setting decides.
    return queriesHitTriggers_;
}

bool PhysicsWorld::Accepts(const Proxy& p, LayerMask mask, bool hitTriggers) const {
    // The layer as the world last saw it (kept up by SyncPoses): no look at the object for the many candidates
    // a mask rules out.
    if (!mask.Contains(p.layer)) return false;
    return hitTriggers || !p.trigger;
}

void PhysicsWorld::Clip(glm::vec3& min, glm::vec3& max) const {
    // With no collider ever placed, the bounds mean nothing; a minimum above the maximum makes the
    // caller see an empty region.
    if (worldEmpty_) {
        min = glm::vec3(1.0f);
        max = glm::vec3(0.0f);
        return;
    }
    min = glm::max(min, worldMin_);
    max = glm::min(max, worldMax_);
}

// Calls visit for each proxy whose padded bounds may meet the region, until visit returns false.
// min and max are taken by value because they are clipped here.
template <class Visit>
void PhysicsWorld::ForEachCandidate(glm::vec3 min, glm::vec3 max, LayerMask mask,
                                    QueryTriggerInteraction triggers, Visit&& visit) {
    // Must precede the clipping, since placing a moved collider can widen the world bounds.
    SyncPoses();
    Clip(min, max);
    // Written as a negation so that a NaN bound also ends the query, besides a region that misses
    // the world.
    if (!(min.x <= max.x && min.y <= max.y && min.z <= max.z)) return;
    const bool hitTriggers = HitsTriggers(triggers);
    // A region wider than the colliders are many is cheaper to answer by looking at all of them.
    const glm::vec3 span = max - min;
    // A region of at most four cells along each axis goes straight to the grid, without counting
    // its cells first.
    const float near = 4.0f * grid_.cellSize();
    const bool small = span.x <= near && span.y <= near && span.z <= near;
    // With 100 live colliders the scan takes over above 164 cells: a region of 200 cells is
    // scanned, one of 150 goes to the grid.
    if (!small && grid_.CellsToVisit(min, max) > live_ + 64) {
        for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
            Proxy& p = proxies_[id];
            // Only a real gap rules a proxy out; bounds that just touch pass on to the exact test.
            if (!p.collider || p.max.x < min.x || p.min.x > max.x || p.max.y < min.y || p.min.y > max.y ||
                p.max.z < min.z || p.min.z > max.z || !Accepts(p, mask, hitTriggers)) {
                continue;
            }
            if (!visit(id, p)) return;
        }
        return;
    }
    // The grid has ruled out what lies elsewhere or on a layer the mask leaves out, each collider comes once.
    grid_.VisitRegion(min, max, static_cast<std::uint32_t>(mask.value), [&](std::uint32_t id) {
        Proxy& p = proxies_[id];
        // Returning true skips this trigger and carries on; false would end the whole query.
        if (!hitTriggers && p.trigger) return true;
        return visit(id, p);
    });
}

// ---- queries ---------------------------------------------------------------------------------------------

template <class Hit>
void PhysicsWorld::ForEachCastCandidate(const Bounds& start, const glm::vec3& d, float maxDistance,
                                        LayerMask mask, QueryTriggerInteraction triggers, Hit&& hit) {
    // The negated comparison turns away NaN as well as negative distances. Zero is allowed and
    // tests the box where it starts.
    if (!(maxDistance >= 0.0f) || worldEmpty_) return;
    // Beyond `reach` the box has left every collider behind; it keeps a long cast's region finite. A short
    // cast (the common one) needs no such bound: what lies past the colliders is cut off by Clip anyway.
    float travel = maxDistance;
    // An infinite distance has to come this way: multiplied by a zero component of the direction
    // it would give NaN for the end point.
    if (!(maxDistance <= kShortCast)) {
        const float reach = glm::length(worldMax_ - worldMin_) + glm::length(start.center - worldMin_) +
                            glm::length(start.extents);
        travel = std::min(maxDistance, reach);
    }
    // Both ends padded, and what lies between: one box around both, padded as the larger end would be.
    const glm::vec3 end = start.center + d * travel;
    // For a cast along x from 0 to 1000 with extent 1, the pad on x is 1001 * 4e-6 + 1e-6, about
    // 0.004.
    const glm::vec3 pad = (glm::max(glm::abs(start.center), glm::abs(end)) + start.extents) * 4e-6f + glm::vec3(1e-6f);
    ForEachCandidate(glm::min(start.center, end) - start.extents - pad,
                     glm::max(start.center, end) + start.extents + pad, mask, triggers, hit);
}

// Leaves every hit in castHits_, in the order the candidates came. Callers pick or sort
// afterwards, and must read the buffer before another cast refills it.
void PhysicsWorld::CollectCastHits(const OrientedBox& box, const glm::vec3& direction, float maxDistance,
                                   LayerMask mask, QueryTriggerInteraction triggers) {
    castHits_.clear();
    const glm::vec3 d = Unit(direction);
    ForEachCastCandidate(box.bounds(), d, maxDistance, mask, triggers, [&](std::uint32_t id, const Proxy& p) {
        SweepContact contact;
        // The exact sweep gets the full maxDistance; the shortened travel serves only to find
        // candidates.
        if (BoxIntersection::Sweep(box, d, maxDistance, p.box, contact) && Visible(p)) {
            castHits_.push_back({contact.distance, id, contact});
        }
        return true;
    });
}

// Counts hits without recording contacts and stops once limit is reached, so a limit of 1 answers
// whether anything is hit.
int PhysicsWorld::BoxCastCount(const OrientedBox& box, const glm::vec3& direction, float maxDistance,
                               LayerMask mask, QueryTriggerInteraction triggers, int limit) {
    // The limit is compared only after a hit has been counted, so without this check a limit of 0
    // could return 1.
    if (limit <= 0) return 0;
    const glm::vec3 d = Unit(direction);
    const SweepProbe probe(box, d, maxDistance);
    int count = 0;
    Bounds start;
    start.center = box.center;
    // The probe has already worked out the half size of the box's world bounds, so they are not
    // computed a second time.
    start.extents = probe.movingFacts().extents;
    ForEachCastCandidate(start, d, maxDistance, mask, triggers, [&](std::uint32_t id, const Proxy& p) {
        // Holds just the centre, facts and gone flag, so the proxy's full box is read only when
        // the world bounds leave the answer open.
        const CountCandidate& c = counted_[id];
        if (probe.Hits(c.center, c.facts, [&p]() -> const OrientedBox& { return p.box; }) && !c.gone) {
            ++count;
        }
        return count < limit;
    });
    return count;
}

void PhysicsWorld::WriteHit(const CastHit& h, RaycastHit& out) const {
    out.collider = Ref<Collider>(proxies_[h.proxy].collider);
    out.distance = h.distance;
    out.point = h.contact.point;
    out.normal = h.contact.normal;
}

namespace {
// Equal distances are settled by the lower id, which makes the order independent of how the
// candidates were visited: at distance 2, id 3 comes before id 7.
bool Nearer(float da, std::uint32_t ia, float db, std::uint32_t ib) { return da < db || (da == db && ia < ib); }
}  // namespace

bool PhysicsWorld::BoxCast(const OrientedBox& box, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    CollectCastHits(box, direction, maxDistance, mask, triggers);
    if (castHits_.empty()) return false;
    // One pass finds the nearest hit, so nothing is sorted.
    const CastHit* best = &castHits_[0];
    for (const CastHit& h : castHits_) {
        if (Nearer(h.distance, h.proxy, best->distance, best->proxy)) best = &h;
    }
    WriteHit(*best, hit);
    return true;
}

int PhysicsWorld::BoxCastInto(const OrientedBox& box, const glm::vec3& direction, std::span<RaycastHit> results,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    CollectCastHits(box, direction, maxDistance, mask, triggers);
    const std::size_t n = std::min(results.size(), castHits_.size());
    auto order = [](const CastHit& a, const CastHit& b) { return Nearer(a.distance, a.proxy, b.distance, b.proxy); };
    // Only the first n places are put in order. With ten hits and room for four, the four nearest
    // are sorted and the rest stay in no particular order.
    std::partial_sort(castHits_.begin(), castHits_.begin() + static_cast<std::ptrdiff_t>(n), castHits_.end(), order);
    for (std::size_t i = 0; i < n; ++i) WriteHit(castHits_[i], results[i]);
    return static_cast<int>(n);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(const OrientedBox& box, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    CollectCastHits(box, direction, maxDistance, mask, triggers);
    std::sort(castHits_.begin(), castHits_.end(),
              [](const CastHit& a, const CastHit& b) { return Nearer(a.distance, a.proxy, b.distance, b.proxy); });
    std::vector<RaycastHit> out(castHits_.size());
    for (std::size_t i = 0; i < castHits_.size(); ++i) WriteHit(castHits_[i], out[i]);
    return out;
}

// Sorts by join number so that results keep the order of arrival whichever way the candidates were
// found. A newcomer that reuses slot 0 still comes after older colliders in higher slots.
void PhysicsWorld::CollectOverlaps(const OrientedBox& box, LayerMask mask, QueryTriggerInteraction triggers) {
    overlapHits_.clear();
    glm::vec3 min, max;
    Padded(box.bounds(), min, max);
    ForEachCandidate(min, max, mask, triggers, [&](std::uint32_t id, const Proxy& p) {
        if (BoxIntersection::Overlap(box, p.box) && Visible(p)) overlapHits_.push_back(id);
        return true;
    });
    std::sort(overlapHits_.begin(), overlapHits_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return proxies_[a].join < proxies_[b].join; });
}

// The list is already sorted when it is cut to the span, so the earliest to join are the ones that
// stay.
int PhysicsWorld::OverlapBoxInto(const OrientedBox& box, std::span<Ref<Collider>> results, LayerMask mask,
                                 QueryTriggerInteraction triggers) {
    CollectOverlaps(box, mask, triggers);
    const std::size_t n = std::min(results.size(), overlapHits_.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = Ref<Collider>(proxies_[overlapHits_[i]].collider);
    return static_cast<int>(n);
}

// Fills both spans in step, entry i of each describing the same collider, and stops at the shorter
// one. The colliders are plain pointers that keep nothing alive, unlike the Refs of
// OverlapBoxInto.
int PhysicsWorld::OverlapShapesInto(const OrientedBox& box, std::span<OrientedBox> boxes,
                                    std::span<const Collider*> colliders, LayerMask mask,
                                    QueryTriggerInteraction triggers) {
    CollectOverlaps(box, mask, triggers);
    const std::size_t n = std::min({boxes.size(), colliders.size(), overlapHits_.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // A proxy's box is its collider's world box as of the sync the query began with.
        const Proxy& p = proxies_[overlapHits_[i]];
        boxes[i] = p.box;
        colliders[i] = p.collider;
    }
    return static_cast<int>(n);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(const OrientedBox& box, LayerMask mask,
                                                    QueryTriggerInteraction triggers) {
    CollectOverlaps(box, mask, triggers);
    std::vector<Ref<Collider>> out;
    out.reserve(overlapHits_.size());
    for (std::uint32_t id : overlapHits_) out.emplace_back(proxies_[id].collider);
    return out;
}

bool PhysicsWorld::CheckBox(const OrientedBox& box, LayerMask mask, QueryTriggerInteraction triggers) {
    glm::vec3 min, max;
    Padded(box.bounds(), min, max);
    bool found = false;
    ForEachCandidate(min, max, mask, triggers, [&](std::uint32_t, const Proxy& p) {
        // Assigned anew for each candidate, which works because the search ends as soon as it is
        // true; no later miss can overwrite it.
        found = BoxIntersection::Overlap(box, p.box) && Visible(p);
        return !found;
    });
    return found;
}

// Keeps the best hit while visiting instead of filling castHits_, as only one is wanted. hit is
// written only on success.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    if (!(maxDistance >= 0.0f) || worldEmpty_) return false;
    const glm::vec3 d = Unit(direction);
    const float reach = glm::length(worldMax_ - worldMin_) + glm::length(origin - worldMin_);
    // Taking the smaller value keeps the end point finite for an infinite maxDistance.
    const glm::vec3 end = origin + d * std::min(maxDistance, reach);
    Bounds segment = Bounds::FromMinMax(glm::min(origin, end), glm::max(origin, end));
    glm::vec3 min, max;
    Padded(segment, min, max);
    bool found = false;
    CastHit best{kInfinity, 0, {}};
    ForEachCandidate(min, max, mask, triggers, [&](std::uint32_t id, const Proxy& p) {
        SweepContact contact;
        if (BoxIntersection::Ray(origin, d, maxDistance, p.box, contact) && Visible(p) &&
            (!found || Nearer(contact.distance, id, best.distance, best.proxy))) {
            best = {contact.distance, id, contact};
            found = true;
        }
        return true;
    });
    if (found) WriteHit(best, hit);
    return found;
}

}  // namespace engine
