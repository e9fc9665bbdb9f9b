#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackThree : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackThree)

public:
    glm::mat4 GetLocalPosition(const Brick& brick) const override;
    bool IsFull() const override;
};
