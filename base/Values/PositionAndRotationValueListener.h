/*
 * Connects the shared listener template to the combined pose value, with PositionAndRotation as
 * the payload type.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/PositionAndRotationValue.h"

namespace Torvin::Base {

class PositionAndRotationValueListener : public BaseValueListener<PositionAndRotation, PositionAndRotationValue> {
    ENGINE_CLASS(PositionAndRotationValueListener)
};

}  // namespace Torvin::Base
