#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "game/LorryLoad.h"
#include "game/StackRule.h"

// The stack layouts by their tuning value, on loads of plain numbers: for anything that loads lorries the way
// the game does without building them (a solver). HaulRulesHelper builds the whole rules step of a taken brick
// on these and on ChooseLorry (game/LorryChoice.h).
class LorryLayoutHelper {
public:
    // Where a brick of this size goes on the load, in the stack's frame.
    static glm::mat4 Place(StackRule rule, const LorryLoad& load, const glm::vec3& size);
    static bool IsFull(StackRule rule, const LorryLoad& load);
    static bool Accepts(StackRule rule, const LorryLoad& load, const glm::vec4& color);
    // Sends a brick: puts it into the load where the layout places it; returns the layer.
    static std::size_t Load(StackRule rule, LorryLoad& load, const glm::vec3& size, const glm::vec4& color);
};
