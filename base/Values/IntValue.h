/*
 * Instantiates BaseValue for a fixed 32-bit signed integer, so its range is platform-independent.
 */
#pragma once
#include <cstdint>

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class IntValue : public BaseValue<std::int32_t> {
    ENGINE_CLASS(IntValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/IntValue";
};

}  // namespace Torvin::Base
