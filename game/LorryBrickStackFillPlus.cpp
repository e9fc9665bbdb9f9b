#include "game/LorryBrickStackFillPlus.h"

#include "game/Brick.h"

// Bricks lie end to end in one row with no upper limit; full from a length of 3 on.
glm::mat4 LorryBrickStackFillPlus::PoseOn(const std::vector<LorryBrickLayer>& on, const Brick& brick) const {
    const float filled = on.empty() ? 0.0f : static_cast<float>(on[0].GetLength());
    return Pose({-brick.Size().x / 2.0f - filled, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
}

bool LorryBrickStackFillPlus::IsFullWith(const std::vector<LorryBrickLayer>& on) const {
    return !on.empty() && on[0].GetLength() > 2;
}
