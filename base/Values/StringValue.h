/*
 * Instantiates BaseValue for std::string, a payload that owns its text, plus a MenuPath.
 */
#pragma once
#include <string>

#include "base/Values/BaseValue.h"

namespace Torvin::Base {

class StringValue : public BaseValue<std::string> {
    ENGINE_CLASS(StringValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/StringValue";
};

}  // namespace Torvin::Base
