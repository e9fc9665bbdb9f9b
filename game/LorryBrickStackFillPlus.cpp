#include "game/LorryBrickStackFillPlus.h"

// Bricks lie end to end in one row with no upper limit; full from a length of 3 on.
glm::mat4 LorryBrickStackFillPlus::Place(const LorryLoad& load, const glm::vec3& size) {
    const auto& on = load.Layers();
    const float filled = on.empty() ? 0.0f : static_cast<float>(on[0].Length());
    return Pose({-size.x / 2.0f - filled, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
}

bool LorryBrickStackFillPlus::Full(const LorryLoad& load) { return !load.Layers().empty() && load.Layers()[0].Length() > 2; }
