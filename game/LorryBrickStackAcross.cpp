#include "game/LorryBrickStackAcross.h"

#include <glm/gtc/quaternion.hpp>

#include "game/Brick.h"

// Bricks lie side by side, one unit of row each; long ones are turned across the bed.
glm::mat4 LorryBrickStackAcross::PoseOn(const std::vector<LorryBrickLayer>& on, const Brick& brick) const {
    const float placed = on.empty() ? 0.0f : static_cast<float>(on[0].BrickCount());
    const glm::quat turn = brick.Size().x > 0.8f ? glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))
                                                 : glm::quat(1, 0, 0, 0);
    return Pose({-brick.Size().z / 2.0f - placed, 0.0f, 0.0f}, turn);
}

bool LorryBrickStackAcross::IsFullWith(const std::vector<LorryBrickLayer>& on) const { return CountOf(on) > 2; }
