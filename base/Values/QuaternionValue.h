/*
 * Instantiates BaseValue for a glm::quat, keeping a rotation as a quaternion rather than as
 * angles.
 */
#pragma once
#include <glm/gtc/quaternion.hpp>

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class QuaternionValue : public BaseValue<glm::quat> {
    ENGINE_CLASS(QuaternionValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/QuaternionValue";
};

}  // namespace Torvin::Base
