#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brickhaul {

// Runs a tap command (tap, tap-brick, tap-buy, click) the way a finger on the screen would.
// Returns nothing when the words are no tap command, "" when done, else the error to print.
std::optional<std::string> RunTapCommand(const std::vector<std::string>& words,
                                         const std::function<void(long long frames)>& runFrames);

}  // namespace brickhaul
