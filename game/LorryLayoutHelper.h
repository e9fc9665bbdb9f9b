#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "game/LorryLoad.h"
#include "game/Variables.h"

// The stack layouts by their tuning value, on loads of plain numbers: for anything that loads lorries the way
// the game does without building them (a solver). Together with ChooseLorry (game/LorryChoice.h) this is the
// whole of the rules that route and load a taken brick.
class LorryLayoutHelper {
public:
    // Where a brick of this size goes on the load, in the stack's frame.
    static glm::mat4 Place(LorryVars::StackRule rule, const LorryLoad& load, const glm::vec3& size);
    static bool IsFull(LorryVars::StackRule rule, const LorryLoad& load);
    static bool Accepts(LorryVars::StackRule rule, const LorryLoad& load, const glm::vec4& color);
    // Sends a brick: puts it into the load where the layout places it; returns the layer.
    static std::size_t Load(LorryVars::StackRule rule, LorryLoad& load, const glm::vec3& size, const glm::vec4& color);
};
