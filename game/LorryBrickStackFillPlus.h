#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackFillPlus : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackFillPlus)

public:
    glm::mat4 GetLocalPosition(const Brick& brick) const override;
    bool IsFull() const override;
};
