#pragma once
#include <filesystem>

namespace content {

// The folder of the game's shipped data (levels/ and whatever else ships beside them), found at run time so
// that the executable works wherever it lies:
//   1. $BRICKHAUL_DATA_DIR, when set;
//   2. ../share/brickhaul beside the executable's folder: the installed tree (bin/brickhaul), and the build
//      tree, where CMake links share/brickhaul to the source tree's content/;
//   3. the source tree's content/, only where the executable's own path cannot be read.
// Nothing is checked here: the executable says so when the folder has no levels.
std::filesystem::path DataDir();

}  // namespace content
