#pragma once
#include <nlohmann/json.hpp>

namespace brickhaul {

// The state object the sim's `state` command prints. Its "sounds" are those started since the previous
// call: building it clears the record.
nlohmann::json BuildSimState();

}  // namespace brickhaul
