/*
 * Keeps one optional shadow area for the process and fits a light matrix round a box. The matrix
 * comes from the box passed in, not from the stored area. That area stays until it is replaced or
 * cleared.
 */
#include "engine/render/Sun.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

std::optional<Bounds>& Area() {
    static ProcessWide<std::optional<Bounds>> area;
    return *area;
}

}  // namespace

glm::vec3 Sun::Direction() { return glm::normalize(glm::vec3(0.8f, -1.0f, 0.45f)); }

void Sun::SetShadowArea(const Bounds& area) { Area() = area; }

void Sun::ClearShadowArea() { Area().reset(); }

std::optional<Bounds> Sun::shadowArea() { return Area(); }

glm::mat4 Sun::ShadowViewProjection(const Bounds& area) {
    const glm::vec3 d = Direction();
    const glm::vec3 lo = area.min(), hi = area.max();
    const float reach = glm::length(area.extents) + 1.0f;
    // The up vector must not be parallel to the light, or the view degenerates; d.z is about 0.33
    // here, so Z serves.
    const glm::vec3 up = std::abs(d.z) < 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::mat4 view = glm::lookAtLH(area.center - d * reach, area.center, up);
    glm::vec3 min(1e30f), max(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        // The corner and where its shadow falls on the floor.
        const float down = (corner.y - lo.y) / std::max(-d.y, 1e-3f);
        // With d.y about -0.74, a corner 2 above the floor gets down of about 2.71, so its shadow
        // lands 1.6 along x and 0.9 along z.
        for (const glm::vec3& p : {corner, corner + d * down}) {
            const glm::vec3 v(view * glm::vec4(p, 1.0f));
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
    }
    // A little room round the edges, so the filter's taps at the rim still read the map.
    const glm::vec3 pad(0.25f, 0.25f, 0.5f);
    min -= pad;
    max += pad;
    return glm::orthoLH_NO(min.x, max.x, min.y, max.y, min.z, max.z) * view;
}

}  // namespace engine
