/*
 * Instantiates BaseValue for three floats in a glm::vec3; ColorValue uses four instead.
 */
#pragma once
#include <glm/glm.hpp>

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class Vector3Value : public BaseValue<glm::vec3> {
    ENGINE_CLASS(Vector3Value)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/Vector3Value";
};

}  // namespace Torvin::Base
