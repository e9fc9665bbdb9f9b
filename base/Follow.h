#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Torvin::Base {

// Records a travelled path as a bounded trail of points and answers where it was a distance back along it.
class Follow : public engine::Component {
    ENGINE_CLASS(Follow)

public:
    struct FollowPoint {
        glm::vec3 Position{0.0f};
        float DistanceFromStart = 0.0f;
    };
    static constexpr int kRingSlots = 1000;

    // Ring slots in use (1 to 1000); changes only where the ring wraps.
    int Capacity = kRingSlots;

    void Reset();
    void AddPosition(const glm::vec3& position);
    // The trail must hold at least one point.
    glm::vec3 GetPositionFromEnd(float distance) const;

protected:
    void OnCreate() override;

private:
    float GetLength() const { return index < 0 ? 0.0f : ringPoints[static_cast<std::size_t>(index)].DistanceFromStart; }

    std::array<FollowPoint, kRingSlots> ringPoints{};
    int index = -1;
    bool filled = false;
};

}  // namespace Torvin::Base
