#pragma once
#include "app/Options.h"

namespace brickhaul {

// The game headless at a fixed 1/60 s per frame, driven by commands from a script or standard input.
// Returns the exit code: 0, or 1 when a command could not be carried out.
int RunSim(const ParsedOptions& options);

}  // namespace brickhaul
