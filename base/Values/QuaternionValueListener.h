/*
 * Binds the listener template to glm::quat and QuaternionValue, inheriting all its behaviour
 * unchanged.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/QuaternionValue.h"

namespace Torvin::Base {

class QuaternionValueListener : public BaseValueListener<glm::quat, QuaternionValue> {
    ENGINE_CLASS(QuaternionValueListener)
};

}  // namespace Torvin::Base
