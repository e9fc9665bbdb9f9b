/*
 * Stores points in a ring, each with the path length up to it, so a distance back from the end
 * becomes a walk from the newest slot and a blend between two neighbours.
 */
#include "base/Follow.h"

#include <algorithm>

namespace Torvin::Base {

void Follow::OnCreate() { Capacity = kRingSlots; }

void Follow::Reset() {
    index = -1;
    filled = false;
}

void Follow::AddPosition(const glm::vec3& p) {
    const float step = index < 0 ? 0.0f : glm::distance(ringPoints[static_cast<std::size_t>(index)].Position, p);
    const int next = (index + 1) % Capacity;
    if (next < index) filled = true;
    // GetLength still reads the previous newest point here, so index must move only afterwards.
    ringPoints[static_cast<std::size_t>(next)] = {p, step + GetLength()};
    index = next;
}

glm::vec3 Follow::GetPositionFromEnd(float distance) const {
    const float target = std::max(GetLength() - distance, 0.0f);
    // Once the ring has wrapped, the slot after the newest holds the oldest point.
    const int oldest = filled ? (index + 1) % Capacity : 0;
    int newer = index;
    int older = index;
    auto at = [this](int slot) -> const FollowPoint& { return ringPoints[static_cast<std::size_t>(slot)]; };
    while (newer != oldest && at(older).DistanceFromStart > target) {
        newer = older;
        older = older - 1 < 0 ? Capacity - 1 : older - 1;
    }
    const float span = at(newer).DistanceFromStart - at(older).DistanceFromStart;
    if (span == 0.0f) return at(newer).Position;
    // With lengths 0, 3, 7 and distance 5, target is 2 and t is 2/3 between the first two points.
    const float t = std::clamp((target - at(older).DistanceFromStart) / span, 0.0f, 1.0f);
    return at(older).Position + (at(newer).Position - at(older).Position) * t;
}

}  // namespace Torvin::Base
