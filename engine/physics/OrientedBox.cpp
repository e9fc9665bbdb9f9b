#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Cross products of edges closer to parallel than this (squared sine of their angle) separate nothing that
// the face axes do not already separate, and their rounding would only add noise.
constexpr float kParallelCross = 1e-6f;

float ProjectedRadius(const OrientedBox& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// The 15 candidate axes of two boxes; returns how many it wrote (parallel edge pairs are left out).
int CandidateAxes(const OrientedBox& a, const OrientedBox& b, glm::vec3 (&out)[15]) {
    int n = 0;
    for (const glm::vec3& axis : a.axes) out[n++] = axis;
    for (const glm::vec3& axis : b.axes) out[n++] = axis;
    for (const glm::vec3& ea : a.axes) {
        for (const glm::vec3& eb : b.axes) {
            const glm::vec3 c = glm::cross(ea, eb);
            if (glm::dot(c, c) > kParallelCross) out[n++] = c;
        }
    }
    return n;
}

}  // namespace

OrientedBox::OrientedBox(const glm::vec3& c, const glm::vec3& h, const glm::quat& rotation)
    : center(c), halfExtents(glm::abs(h)) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    axes[0] = m[0];
    axes[1] = m[1];
    axes[2] = m[2];
}

Bounds OrientedBox::bounds() const {
    Bounds b;
    b.center = center;
    b.extents = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                glm::abs(axes[2]) * halfExtents.z;
    return b;
}

glm::vec3 OrientedBox::ClosestPoint(const glm::vec3& p) const {
    const glm::vec3 d = p - center;
    glm::vec3 out = center;
    for (int i = 0; i < 3; ++i) {
        const float h = halfExtents[i];
        out += axes[i] * glm::clamp(glm::dot(d, axes[i]), -h, h);
    }
    return out;
}

namespace {

// The travels t along a direction at which a point or box is inside every slab seen so far, narrowed one axis
// at a time: on an axis the condition is |c - t v| <= r. Remembers the axis that set the entry.
struct TravelWindow {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0.0f;

    // False once nothing of [0, maxDistance] is left.
    bool Narrow(float c, float r, float v, int axisIndex, float maxDistance) {
        if (v == 0.0f) return std::abs(c) <= r;
        float lo = (c - r) / v;
        float hi = (c + r) / v;
        if (v < 0.0f) std::swap(lo, hi);
        if (lo > enter) {
            enter = lo;
            axis = axisIndex;
            sign = v > 0.0f ? -1.0f : 1.0f;
        }
        if (hi < exit) exit = hi;
        return !(enter > exit || enter > maxDistance || exit < 0.0f);
    }
};

}  // namespace

bool BoxIntersection::Sweep(const OrientedBox& a, const glm::vec3& d, float maxDistance, const OrientedBox& b,
                            SweepContact& contact) {
    if (!(maxDistance >= 0.0f)) return false;
    glm::vec3 axes[15];
    const int count = CandidateAxes(a, b, axes);
    const glm::vec3 offset = b.center - a.center;

    // On each axis the boxes overlap for the travels t with |c - t v| <= R; intersect those intervals.
    TravelWindow window;
    for (int i = 0; i < count; ++i) {
        const glm::vec3& axis = axes[i];
        const float r = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
        if (!window.Narrow(glm::dot(offset, axis), r, glm::dot(d, axis), i, maxDistance)) return false;
    }
    if (window.enter >= 0.0f && window.axis >= 0) {
        contact.distance = window.enter;
        contact.normal = glm::normalize(axes[window.axis]) * window.sign;
    } else {
        contact.distance = 0.0f;
        contact.normal = -d;
    }
    // A point of the contact region: the moved box's point nearest the resting box, pulled onto the latter.
    OrientedBox moved = a;
    moved.center = a.center + d * contact.distance;
    contact.point = b.ClosestPoint(moved.ClosestPoint(b.center));
    return true;
}

bool BoxIntersection::Aligned(const OrientedBox& a, const OrientedBox& b) {
    constexpr float kParallel = 1.0f - 1e-6f;
    for (const glm::vec3& eb : b.axes) {
        const float best = std::max({std::abs(glm::dot(a.axes[0], eb)), std::abs(glm::dot(a.axes[1], eb)),
                                     std::abs(glm::dot(a.axes[2], eb))});
        if (best < kParallel) return false;
    }
    return true;
}

bool BoxIntersection::QuarterTurned(const OrientedBox& box) {
    // Within 1e-7 of a world axis each: the dot product of two such axes is within 1e-6 of 1 or 0.
    constexpr float kNear = 1.0f - 1e-7f;
    for (const glm::vec3& axis : box.axes) {
        const glm::vec3 a = glm::abs(axis);
        if (std::max({a.x, a.y, a.z}) < kNear) return false;
    }
    return true;
}

BoxFacts BoxFacts::Of(const OrientedBox& box) {
    // The world bounds as bounds() makes them, QuarterTurned's answer and whether the other components are as
    // small as world axes need, in one pass over the axes.
    constexpr float kNear = 1.0f - 1e-7f, kOff = 1e-6f;
    glm::vec3 extents(0.0f);
    bool quarterTurned = true, worldAxes = true;
    int seen = 0;  // one bit per world axis that some axis of the box lies along
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 a = glm::abs(box.axes[i]);
        extents += a * box.halfExtents[i];
        float largest = a.x;  // as std::max of the three, NaN and all
        largest = largest < a.y ? a.y : largest;
        largest = largest < a.z ? a.z : largest;
        // Without branches: the axes come in any order, box after box. A tie sets two bits, but then the
        // other components are not small.
        quarterTurned &= !(largest < kNear);
        worldAxes &= (a.x + a.y + a.z - largest <= kOff) & (std::abs(largest - 1.0f) <= kOff);
        seen |= (a.x == largest) | (a.y == largest) << 1 | (a.z == largest) << 2;
    }
    BoxFacts f;
    f.extents = extents;
    f.quarterTurned = quarterTurned;
    f.worldAxes = quarterTurned && worldAxes && seen == 7;
    return f;
}

SweepProbe::SweepProbe(const OrientedBox& moving, const glm::vec3& direction, float maxDistance)
    : moving_(moving), direction_(direction), maxDistance_(maxDistance), facts_(BoxFacts::Of(moving)) {
    for (int k = 0; k < 3; ++k) inverse_[k] = std::abs(direction[k]) >= 1e-20f ? 1.0f / direction[k] : 0.0f;
}

bool SweepProbe::Hits(const OrientedBox& resting, bool restingQuarterTurned) const {
    if (!(maxDistance_ >= 0.0f)) return false;
    if (!(facts_.quarterTurned && restingQuarterTurned) && !BoxIntersection::Aligned(moving_, resting)) {
        SweepContact unused;
        return BoxIntersection::Sweep(moving_, direction_, maxDistance_, resting, unused);
    }
    return SixAxes(resting);
}

int SweepProbe::BoundsVerdict(const glm::vec3& restingCenter, const glm::vec3& restingExtents) const {
    // Both boxes are their world bounds up to 1e-6 per axis component, and the six-axis test projects on axes
    // that are the world's up to as much: on each axis the two tests' conditions |c - t v| <= r differ by at
    // most about 4e-6 of `scale`, rounding included. So an answer that still holds with every r moved by
    // `margin` either way is the six-axis answer; anything nearer a touch is left to that test.
    const glm::vec3 offset = restingCenter - moving_.center;
    const glm::vec3 r = facts_.extents + restingExtents;
    const glm::vec3 a = glm::abs(offset);
    const float scale = a.x + a.y + a.z + r.x + r.y + r.z + maxDistance_;
    if (!(scale <= std::numeric_limits<float>::max())) return 0;  // infinite reach, or not finite at all
    const float margin = 2e-5f * scale;
    // Travels within [0, maxDistance] at which the boxes overlap with every r grown (outer) or shrunk (inner).
    float outerEnter = 0.0f, outerExit = maxDistance_, innerEnter = 0.0f, innerExit = maxDistance_;
    bool inner = true;
    for (int k = 0; k < 3; ++k) {
        const float c = offset[k];
        if (direction_[k] == 0.0f) {
            if (std::abs(c) > r[k] + margin) return -1;
            inner = inner && std::abs(c) <= r[k] - margin;
            continue;
        }
        const float w = inverse_[k];
        if (w == 0.0f) return 0;  // a speed too small for its reciprocal
        // In travel: the slab is c / v, give or take r / |v|, and the margin / |v|.
        const float middle = c * w, half = r[k] * std::abs(w), slack = margin * std::abs(w);
        outerEnter = std::max(outerEnter, middle - half - slack);
        outerExit = std::min(outerExit, middle + half + slack);
        innerEnter = std::max(innerEnter, middle - half + slack);
        innerExit = std::min(innerExit, middle + half - slack);
    }
    if (outerEnter > outerExit) return -1;
    return inner && innerEnter <= innerExit ? 1 : 0;
}

bool SweepProbe::SixAxes(const OrientedBox& resting) const {
    if (!sixAxesReady_) {
        for (int i = 0; i < 3; ++i) {
            radius_[i] = ProjectedRadius(moving_, moving_.axes[i]);
            speed_[i] = glm::dot(direction_, moving_.axes[i]);
        }
        sixAxesReady_ = true;
    }
    // The same intervals as Sweep's on the face axes; the edge cross products are these axes again.
    const glm::vec3 offset = resting.center - moving_.center;
    TravelWindow window;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = moving_.axes[i];
        const float r = radius_[i] + ProjectedRadius(resting, axis);
        if (!window.Narrow(glm::dot(offset, axis), r, speed_[i], i, maxDistance_)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = resting.axes[i];
        const float r = ProjectedRadius(moving_, axis) + ProjectedRadius(resting, axis);
        if (!window.Narrow(glm::dot(offset, axis), r, glm::dot(direction_, axis), 3 + i, maxDistance_)) return false;
    }
    return true;
}

bool BoxIntersection::Overlap(const OrientedBox& a, const OrientedBox& b) {
    glm::vec3 axes[15];
    const int count = CandidateAxes(a, b, axes);
    const glm::vec3 offset = b.center - a.center;
    for (int i = 0; i < count; ++i) {
        if (std::abs(glm::dot(offset, axes[i])) > ProjectedRadius(a, axes[i]) + ProjectedRadius(b, axes[i])) {
            return false;
        }
    }
    return true;
}

bool BoxIntersection::Ray(const glm::vec3& origin, const glm::vec3& d, float maxDistance, const OrientedBox& box,
                          SweepContact& contact) {
    if (!(maxDistance >= 0.0f)) return false;
    const glm::vec3 offset = origin - box.center;
    // The ray's point is inside the box's slab on an axis while |-o - t v| <= h.
    TravelWindow window;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(offset, box.axes[i]);
        if (!window.Narrow(-o, box.halfExtents[i], glm::dot(d, box.axes[i]), i, maxDistance)) return false;
    }
    if (window.enter >= 0.0f && window.axis >= 0) {
        contact.distance = window.enter;
        contact.normal = box.axes[window.axis] * window.sign;
    } else {
        contact.distance = 0.0f;
        contact.normal = -d;
    }
    contact.point = origin + d * contact.distance;
    return true;
}

}  // namespace engine
