#include "game/LorryBrickStackThree.h"

// Bricks lie lengthwise in rows of 3, in the lowest layer with room.
glm::mat4 LorryBrickStackThree::Place(const LorryLoad& load, const glm::vec3& size) {
    const auto& on = load.Layers();
    const float w = size.x;
    std::size_t i = 0;
    while (i < on.size() && (w + static_cast<float>(on[i].Length())) * 2.0f > static_cast<float>(layerSize)) ++i;
    const float filled = i < on.size() ? static_cast<float>(on[i].Length()) : 0.0f;
    return Pose({-w / 2.0f - filled, 0.5f * static_cast<float>(i), 0.0f}, glm::quat(1, 0, 0, 0));
}

bool LorryBrickStackThree::Full(const LorryLoad& load) { return load.Count() > 2; }
