/*
 * Binds the shared listener template to bool and BoolValue; behaviour comes from
 * BaseValueListener.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/BoolValue.h"

namespace Torvin::Base {

class BoolValueListener : public BaseValueListener<bool, BoolValue> {
    ENGINE_CLASS(BoolValueListener)
};

}  // namespace Torvin::Base
