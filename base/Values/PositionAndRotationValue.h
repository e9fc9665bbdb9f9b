/*
 * Holds a position and a rotation as one BaseValue payload, so both parts are kept in a single
 * value.
 */
#pragma once
#include "base/Values/PositionAndRotation.h"

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class PositionAndRotationValue : public BaseValue<PositionAndRotation> {
    ENGINE_CLASS(PositionAndRotationValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/PositionAndRotationValue";
};

}  // namespace Torvin::Base
