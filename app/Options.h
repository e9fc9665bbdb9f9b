#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/GameOptions.h"

namespace brickhaul {

// Reads the game options shared by the commands. Unknown options and bad values are errors.
// Returns false with `error` set; `rest` receives the command's own options it was asked to accept.
struct ParsedOptions {
    content::GameOptions game;
    std::string script;  // --script FILE (sim and play)
    // play only: --screenshot PATH --after SECONDS draws SECONDS of game time, writes the last frame, quits.
    std::string screenshot;
    double after = 0.0;
};

bool ParseGameOptions(const std::vector<std::string_view>& args, bool acceptScript, ParsedOptions& out,
                      std::string& error, bool acceptScreenshot = false);

}  // namespace brickhaul
