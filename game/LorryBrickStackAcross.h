/*
 * Adds only a layout's two answers, pose and fullness; booking and landing stay in the base.
 */
#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackAcross : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackAcross)

protected:
    glm::mat4 PoseOn(const std::vector<LorryBrickLayer>& on, const Brick& brick) const override;
    bool IsFullWith(const std::vector<LorryBrickLayer>& on) const override;
};
