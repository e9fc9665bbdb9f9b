#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace brickhaul {

// Aims a tap command (tap X Y, tap-brick ID, tap-buy K, click NAME) at the point on the screen where a finger
// would go for it, in the engine's screen pixels from the bottom-left.
// Returns nothing when the words are no tap command, "" with `point` set when aimed, else the error to print.
std::optional<std::string> AimTap(const std::vector<std::string>& words, glm::vec2& point);

}  // namespace brickhaul
