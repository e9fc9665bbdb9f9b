#pragma once
#include <nlohmann/json.hpp>

namespace brickhaul {

// The state object the sim's `state` command prints.
nlohmann::json BuildSimState();

}  // namespace brickhaul
