/*
 * Binds the listener template to std::string and StringValue without adding any members.
 */
#pragma once
#include "base/Values/BaseValueListener.h"
#include "base/Values/StringValue.h"

namespace Torvin::Base {

class StringValueListener : public BaseValueListener<std::string, StringValue> {
    ENGINE_CLASS(StringValueListener)
};

}  // namespace Torvin::Base
