/*
 * Ties BaseValueListener to float and FloatValue, whose payload types must agree.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/FloatValue.h"

namespace Torvin::Base {

class FloatValueListener : public BaseValueListener<float, FloatValue> {
    ENGINE_CLASS(FloatValueListener)
};

}  // namespace Torvin::Base
