#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Bounds.h"

namespace engine {

// A box in world space with its own axes: the shape every exact query works on.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, world space

    OrientedBox() = default;
    OrientedBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation);

    // The tightest axis-aligned box around it.
    Bounds bounds() const;
    // The point of the box (surface or inside) nearest to p.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
};

// Where a moving shape first meets a resting box.
struct SweepContact {
    float distance = 0.0f;
    // Unit, pointing from the resting box against the motion; for boxes that already overlap at the start,
    // simply the reverse of the motion.
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

// What the queries want to know of a box besides the box itself, worked out once per pose.
struct BoxFacts {
    glm::vec3 extents{0.0f};     // half the size of its world bounds
    bool quarterTurned = false;  // BoxIntersection::QuarterTurned
    // Its axes are the world's up to sign and order, each within 1e-6 in every component (a quarter-turned box
    // as rotations make them): then its world bounds are the box, up to that much.
    bool worldAxes = false;

    static BoxFacts Of(const OrientedBox& box);
};

// One moving box tested against many resting ones, for an answer of hit or no hit: what depends on the moving
// box alone is worked out once, and resting boxes aligned with it take the six-axis path. Gives Sweep's answer.
class SweepProbe {
public:
    SweepProbe(const OrientedBox& moving, const glm::vec3& direction, float maxDistance);
    // `restingQuarterTurned`: QuarterTurned(resting), when the caller knows it.
    bool Hits(const OrientedBox& resting, bool restingQuarterTurned = false) const;
    // `facts`: BoxFacts::Of(resting). Two boxes with world axes are first tried as their world bounds, three
    // intervals; only a pair too close to a touch for that to tell apart from the six-axis answer takes it.
    bool Hits(const OrientedBox& resting, const BoxFacts& facts) const {
        return Hits(resting.center, facts, [&resting]() -> const OrientedBox& { return resting; });
    }
    // The same, for a caller that keeps the resting box apart from its centre and facts: `resting()` gives the
    // box, and is called only when the world bounds cannot tell.
    template <class Resting>
    bool Hits(const glm::vec3& restingCenter, const BoxFacts& facts, Resting&& resting) const {
        if (facts_.worldAxes && facts.worldAxes) {
            const int verdict = BoundsVerdict(restingCenter, facts.extents);
            if (verdict != 0) return verdict > 0;
        }
        return Hits(resting(), facts.quarterTurned);
    }

    // The world-bounds verdict on its own: 1 hit, -1 no hit, 0 too close to call. Both boxes must have world
    // axes. Exposed so that tests can tell how often it decides.
    int BoundsVerdict(const glm::vec3& restingCenter, const glm::vec3& restingExtents) const;
    const BoxFacts& movingFacts() const { return facts_; }

private:
    bool SixAxes(const OrientedBox& resting) const;

    const OrientedBox& moving_;
    glm::vec3 direction_;
    float maxDistance_;
    BoxFacts facts_;
    float inverse_[3];  // 1 / direction per world axis; 0 where that would overflow
    // For the six-axis path, worked out when it is first taken: boxes with world axes rarely need it.
    mutable bool sixAxesReady_ = false;
    mutable float radius_[3] = {};  // the moving box's own radius on each of its axes
    mutable float speed_[3] = {};   // the direction on each of its axes
};

// Exact tests by separating axes (the 15 axes of two boxes): no margins, touching counts.
class BoxIntersection {
public:
    // Moves `moving` along the unit `direction` for at most maxDistance (may be +infinity) and reports the
    // first contact with `resting`. A box that overlaps or touches at the start meets at distance 0.
    static bool Sweep(const OrientedBox& moving, const glm::vec3& direction, float maxDistance,
                      const OrientedBox& resting, SweepContact& contact);
    static bool Overlap(const OrientedBox& a, const OrientedBox& b);
    // Whether the axes of b are those of a up to sign and order (within float rounding), as for boxes turned by
    // multiples of 90 degrees: then the six face axes decide every test, the nine edge cross products repeat them.
    static bool Aligned(const OrientedBox& a, const OrientedBox& b);
    // Whether the box's axes are the world's up to sign and order, closely enough that two such boxes are
    // Aligned: worked out once per box, it spares the pairwise check.
    static bool QuarterTurned(const OrientedBox& box);
    // A ray from origin along the unit direction; an origin inside the box meets it at distance 0.
    static bool Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const OrientedBox& box,
                    SweepContact& contact);
};

}  // namespace engine
