/*
 * Makes the shared, listenable value available as a concrete boolean asset, initially false.
 */
#pragma once

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class BoolValue : public BaseValue<bool> {
    ENGINE_CLASS(BoolValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/BoolValue";
};

}  // namespace Torvin::Base
