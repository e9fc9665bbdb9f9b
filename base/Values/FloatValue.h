/*
 * Instantiates BaseValue for a single float and adds just its own MenuPath.
 */
#pragma once

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class FloatValue : public BaseValue<float> {
    ENGINE_CLASS(FloatValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/FloatValue";
};

}  // namespace Torvin::Base
