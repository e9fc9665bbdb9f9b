#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackAcross : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackAcross)

public:
    glm::mat4 GetLocalPosition(const Brick& brick) const override;
    bool IsFull() const override;
};
