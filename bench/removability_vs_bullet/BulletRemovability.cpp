/*
 * Decides which bricks of a pile can be taken out, using Bullet collision queries. The constructor
 * builds a static world from the pile and remembers each brick's pose. Each test then places one
 * shared probe box at a brick's pose and counts the distinct objects it overlaps or meets along a
 * short sweep. Pass stops testing a brick once its answer is known, while Counts runs all five
 * casts.
 */
#include "BulletRemovability.h"

namespace {

// The probe is 0.8 of the brick's size, so along an extent of 1 its face starts 0.1 inside the
// brick's and a reach of 0.3 ends 0.2 beyond it.
constexpr float kReach = 0.3f;
constexpr float kShrink = 0.8f;
const btVector3 kUp(0, 1, 0);
// World axes, not turned with the brick. The order fixes which entry of Counts each side fills.
const btVector3 kSides[4] = {{0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
constexpr int kBrickMask = 1 << Pile::kBrickLayer;
constexpr int kSideMask = 1 << Pile::kBrickLayer | 1 << Pile::kDefaultLayer;

btTransform Pose(const PileBox& b) {
    return btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                       btVector3(b.position.x, b.position.y, b.position.z));
}
btVector3 Half(const glm::vec3& size) { return btVector3(size.x, size.y, size.z) * 0.5f; }

// The distinct objects one cast met, without touching the heap.
struct HitSet {
    // Objects past the sixteenth are dropped, which cannot change a result because CastCount caps
    // at ten.
    const btCollisionObject* items[16];
    int count = 0;
    void Add(const btCollisionObject* o) {
        for (int i = 0; i < count; ++i) {
            if (items[i] == o) return;
        }
        if (count < 16) items[count++] = o;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(HitSet& s) : set(s) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        set.Add(r.m_hitCollisionObject);
        return m_closestHitFraction;  // keep the full length: every hit is wanted, not only the nearest
    }
    HitSet& set;
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    ContactCollector(HitSet& s, const btCollisionObject* p) : set(s), probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points that are close but still apart; only touching or
        // penetrating ones count as overlap.
        if (cp.getDistance() <= 0) {
            // The probe may arrive as either side of the pair, so the other one is picked by
            // comparison.
            const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject()
                                                                               : a->getCollisionObject();
            set.Add(other);
        }
        return 0;
    }
    HitSet& set;
    const btCollisionObject* probe;
};

}  // namespace

BulletRemovability::BulletRemovability(const Pile& pile)
    : dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &configuration_),
      brickShape_(Half(Pile::kBrickSize)),
      probeShape_(Half(Pile::kBrickSize) * kShrink) {
    probe_.setCollisionShape(&probeShape_);
    brickPoses_.reserve(pile.bricks.size());
    // The world keeps raw pointers, so objects_ owns each object on the heap, where its address
    // survives vector growth.
    auto add = [&](const PileBox& b, btCollisionShape* shape) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(Pose(b));
        world_.addCollisionObject(o.get(), 1 << b.layer, -1);
        objects_.push_back(std::move(o));
    };
    for (const PileBox& b : pile.bricks) {
        add(b, &brickShape_);
        brickPoses_.push_back(Pose(b));
    }
    for (const PileBox& b : pile.others) {
        otherShapes_.push_back(std::make_unique<btBoxShape>(Half(b.size)));
        add(b, otherShapes_.back().get());
    }
    world_.updateAabbs();
}

BulletRemovability::~BulletRemovability() {
    // Objects leave the world first, because members are destroyed in reverse order and objects_
    // would otherwise go before world_.
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
}

int BulletRemovability::CastCount(const btTransform& start, const btVector3& direction, int mask) {
    HitSet hits;
    probe_.setWorldTransform(start);
    ContactCollector overlaps(hits, &probe_);
    // A group of all bits passes every object's own filter, leaving the mask alone to select
    // layers.
    overlaps.m_collisionFilterGroup = -1;
    overlaps.m_collisionFilterMask = mask;
    world_.contactTest(&probe_, overlaps);

    btTransform end = start;
    end.setOrigin(start.getOrigin() + direction * kReach);
    // The sweep adds to the same set, so an object both overlapped at the start and swept into
    // counts once.
    SweepCollector sweep(hits);
    sweep.m_collisionFilterGroup = -1;
    sweep.m_collisionFilterMask = mask;
    world_.convexSweepTest(&probeShape_, start, end, sweep);
    return hits.count < 10 ? hits.count : 10;
}

// The brick itself overlaps the probe and counts as one hit, so two means something else is there.
// It must be clear above and have at least one clear side.
bool BulletRemovability::IsRemovable(std::size_t brick) {
    const btTransform& start = brickPoses_[brick];
    if (CastCount(start, kUp, kBrickMask) >= 2) return false;
    for (const btVector3& side : kSides) {
        if (CastCount(start, side, kSideMask) < 2) return true;
    }
    return false;
}

// Writes by index without resizing, so removable must already hold an entry per brick.
void BulletRemovability::Pass(std::vector<char>& removable) {
    for (std::size_t i = 0; i < brickPoses_.size(); ++i) removable[i] = IsRemovable(i);
}

std::array<int, 5> BulletRemovability::Counts(int brick) {
    const btTransform& start = brickPoses_[static_cast<std::size_t>(brick)];
    std::array<int, 5> out;
    out[0] = CastCount(start, kUp, kBrickMask);
    for (int s = 0; s < 4; ++s) out[s + 1] = CastCount(start, kSides[s], kSideMask);
    return out;
}
