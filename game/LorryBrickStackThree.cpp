#include "game/LorryBrickStackThree.h"

#include "game/Brick.h"

// Bricks lie lengthwise in rows of 3, in the lowest layer with room.
glm::mat4 LorryBrickStackThree::GetLocalPosition(const Brick& brick) const {
    const float w = brick.Size().x;
    std::size_t i = 0;
    while (i < layers.size() && (w + static_cast<float>(layers[i].GetLength())) * 2.0f > static_cast<float>(layerSize)) {
        ++i;
    }
    const float filled = i < layers.size() ? static_cast<float>(layers[i].GetLength()) : 0.0f;
    return Pose({-w / 2.0f - filled, 0.5f * static_cast<float>(i), 0.0f}, glm::quat(1, 0, 0, 0));
}

bool LorryBrickStackThree::IsFull() const { return Count() > 2; }
