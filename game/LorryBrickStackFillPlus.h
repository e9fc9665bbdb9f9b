/*
 * Supplies the end-to-end layout's pose and fullness rules, leaving the record of bricks to the
 * base.
 */
#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackFillPlus : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackFillPlus)

protected:
    glm::mat4 PoseOn(const std::vector<LorryBrickLayer>& on, const Brick& brick) const override;
    bool IsFullWith(const std::vector<LorryBrickLayer>& on) const override;
};
