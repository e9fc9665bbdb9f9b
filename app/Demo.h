#pragma once

namespace brickhaul {

// Boots headless at a fixed 1/60 s per frame and prints each step of the start-up. Returns the exit code.
int RunDemo();

}  // namespace brickhaul
