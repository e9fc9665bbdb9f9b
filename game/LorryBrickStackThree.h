#pragma once
#include "game/LorryBrickStack.h"

class LorryBrickStackThree : public LorryBrickStack {
    ENGINE_CLASS(LorryBrickStackThree)

public:
    // The layout on plain numbers: where a brick of this size goes on the load, and when the load is full.
    static glm::mat4 Place(const LorryLoad& load, const glm::vec3& size);
    static bool Full(const LorryLoad& load);

protected:
    glm::mat4 PoseOn(const LorryLoad& load, const glm::vec3& size) const override { return Place(load, size); }
    bool IsFullWith(const LorryLoad& load) const override { return Full(load); }
};
