#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackThree : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackThree)

protected:
    glm::mat4 PoseOn(const std::vector<LorryBrickLayer>& on, const Brick& brick) const override;
    bool IsFullWith(const std::vector<LorryBrickLayer>& on) const override;
};
