#pragma once
#include <string>
#include <vector>

namespace brickhaul {

// One line of a sim script, split into words; empty for blank lines and comments.
std::vector<std::string> SplitCommand(const std::string& line);

}  // namespace brickhaul
