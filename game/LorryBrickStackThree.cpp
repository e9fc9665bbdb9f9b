#include "game/LorryBrickStackThree.h"

#include "game/Brick.h"

// Bricks lie lengthwise in rows of 3, in the lowest layer with room.
glm::mat4 LorryBrickStackThree::PoseOn(const std::vector<LorryBrickLayer>& on, const Brick& brick) const {
    const float w = brick.Size().x;
    std::size_t i = 0;
    while (i < on.size() && (w + static_cast<float>(on[i].GetLength())) * 2.0f > static_cast<float>(layerSize)) ++i;
    const float filled = i < on.size() ? static_cast<float>(on[i].GetLength()) : 0.0f;
    return Pose({-w / 2.0f - filled, 0.5f * static_cast<float>(i), 0.0f}, glm::quat(1, 0, 0, 0));
}

bool LorryBrickStackThree::IsFullWith(const std::vector<LorryBrickLayer>& on) const { return CountOf(on) > 2; }
