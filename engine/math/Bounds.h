#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space, given by its centre and its extents (half its size on each axis).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void SetMinMax(const glm::vec3& min, const glm::vec3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const {
        const glm::vec3 d = glm::abs(center - other.center);
        const glm::vec3 r = extents + other.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    glm::vec3 ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min(), max()); }

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
