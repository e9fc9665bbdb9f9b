/*
 * Forwards each question to the stack class the rule selects, so one load has to be handled under
 * the same rule throughout. Load turns a placement into a change of the load.
 */
#include "game/LorryLayoutHelper.h"

#include "game/LorryBrickStackAcross.h"
#include "game/LorryBrickStackFillPlus.h"
#include "game/LorryBrickStackThree.h"

using Rule = StackRule;

glm::mat4 LorryLayoutHelper::Place(Rule rule, const LorryLoad& load, const glm::vec3& size) {
    switch (rule) {
        case Rule::Across: return LorryBrickStackAcross::Place(load, size);
        case Rule::FillPlus: return LorryBrickStackFillPlus::Place(load, size);
        // Three leaves the switch for the return below, which also gives the function a result for
        // a value outside the enumerators.
        case Rule::Three: break;
    }
    return LorryBrickStackThree::Place(load, size);
}

bool LorryLayoutHelper::IsFull(Rule rule, const LorryLoad& load) {
    switch (rule) {
        case Rule::Across: return LorryBrickStackAcross::Full(load);
        case Rule::FillPlus: return LorryBrickStackFillPlus::Full(load);
        case Rule::Three: break;
    }
    return LorryBrickStackThree::Full(load);
}

bool LorryLayoutHelper::Accepts(Rule rule, const LorryLoad& load, const glm::vec4& color) {
    return LorryBrickStack::Accepts(load, IsFull(rule, load), color);
}

std::size_t LorryLayoutHelper::Load(Rule rule, LorryLoad& load, const glm::vec3& size, const glm::vec4& color) {
    // Column 3 is the translation, so its y is the brick's height. Place must see the load before
    // Put adds this brick.
    const std::size_t layer = LorryBrickStack::LayerAt(Place(rule, load, size)[3].y);
    load.Put(layer, size.x, color);
    return layer;
}
