/*
 * Pairs glm::vec4 with ColorValue in the shared listener template, adding no logic.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/ColorValue.h"

namespace Torvin::Base {

class ColorValueListener : public BaseValueListener<glm::vec4, ColorValue> {
    ENGINE_CLASS(ColorValueListener)
};

}  // namespace Torvin::Base
