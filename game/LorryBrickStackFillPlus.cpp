#include "game/LorryBrickStackFillPlus.h"

#include "game/Brick.h"

// Bricks lie end to end in one row with no upper limit; full from a length of 3 on.
glm::mat4 LorryBrickStackFillPlus::GetLocalPosition(const Brick& brick) const {
    const float filled = layers.empty() ? 0.0f : static_cast<float>(layers[0].GetLength());
    return Pose({-brick.Size().x / 2.0f - filled, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
}

bool LorryBrickStackFillPlus::IsFull() const { return !layers.empty() && layers[0].GetLength() > 2; }
