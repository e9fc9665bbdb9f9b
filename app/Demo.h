#pragma once
#include "app/Options.h"

namespace brickhaul {

// Boots headless at a fixed 1/60 s per frame and plays the level by itself, printing the start-up, each tap
// and its outcome. Returns the exit code.
int RunDemo(const ParsedOptions& options);

}  // namespace brickhaul
