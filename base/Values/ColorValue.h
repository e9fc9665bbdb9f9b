/*
 * Stores a colour as a four-float glm::vec4, with all value handling inherited from BaseValue.
 */
#pragma once
#include <glm/glm.hpp>

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class ColorValue : public BaseValue<glm::vec4> {
    ENGINE_CLASS(ColorValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/ColorValue";
};

}  // namespace Torvin::Base
