/*
 * Ties BaseValueListener to IntValue, repeating the same std::int32_t that IntValue holds.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/IntValue.h"

namespace Torvin::Base {

class IntValueListener : public BaseValueListener<std::int32_t, IntValue> {
    ENGINE_CLASS(IntValueListener)
};

}  // namespace Torvin::Base
