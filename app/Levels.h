#pragma once
#include "app/Options.h"

namespace brickhaul {

// `brickhaul levels`: one JSON object a line per level analysed; with --export, writes the level's file.
// Exit code 1 when a level file is faulty or the export cannot be written.
int RunLevels(const ParsedOptions& options);

}  // namespace brickhaul
