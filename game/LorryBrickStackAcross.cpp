#include "game/LorryBrickStackAcross.h"

#include <glm/gtc/quaternion.hpp>

// Bricks lie side by side, one unit of row each; long ones are turned across the bed.
glm::mat4 LorryBrickStackAcross::Place(const LorryLoad& load, const glm::vec3& size) {
    const auto& on = load.Layers();
    const float placed = on.empty() ? 0.0f : static_cast<float>(on[0].BrickCount());
    const glm::quat turn = size.x > 0.8f ? glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))
                                         : glm::quat(1, 0, 0, 0);
    return Pose({-size.z / 2.0f - placed, 0.0f, 0.0f}, turn);
}

bool LorryBrickStackAcross::Full(const LorryLoad& load) { return load.Count() > 2; }
