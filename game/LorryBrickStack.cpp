#include "game/LorryBrickStack.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "game/Brick.h"
#include "game/ColorEquality.h"

void LorryBrickStack::Add(Brick& brick) {
    brick.transform().SetParent(&transform(), true);
    // The layouts put layer i at y = 0.5 i, so twice the height gives the layer back.
    const auto index = static_cast<std::size_t>(std::nearbyint(2.0f * brick.transform().localPosition().y));
    while (layers.size() <= index) layers.emplace_back();
    layers[index].Add(brick);
    if (index == 0 && layers[0].BrickCount() == 1) stackColor = brick.Color();
}

bool LorryBrickStack::AcceptsBrick(const Brick& brick) const {
    if (IsFull()) return false;
    if (Count() == 0) return true;
    return ColorsEqual(brick.Color(), stackColor);
}

bool LorryBrickStack::HasBricksOfColor(const glm::vec4& color) const {
    return !layers.empty() && ColorsEqual(stackColor, color);
}

bool LorryBrickStack::IsFailed() const {
    for (const auto& layer : layers) {
        if (!layer.AllBricksHasColor(stackColor)) return false;
    }
    return true;
}

int LorryBrickStack::Count() const {
    int count = 0;
    for (const auto& layer : layers) count += layer.BrickCount();
    return count;
}

glm::mat4 LorryBrickStack::Pose(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}
