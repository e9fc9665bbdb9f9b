#pragma once
#include <cstdio>

#include "app/Options.h"

namespace brickhaul {

// The game headless at a fixed 1/60 s per frame, driven by commands from a script or standard input.
// The answers go to `out`. Returns the exit code: 0, or 1 when a command could not be carried out, the game
// did not start or the save could not be written.
int RunSim(const ParsedOptions& options, std::FILE* out = stdout);

}  // namespace brickhaul
