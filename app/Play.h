#pragma once
#include <string>

#include "app/Options.h"

namespace brickhaul {

// Exit code of `play` when there is no display or no usable OpenGL: scripts fall back to a headless run.
constexpr int kExitNoDisplay = 3;

struct PlayOptions {
    ParsedOptions parsed;
    // A scene file to show instead of the game (see SceneFile.h); empty for the game.
    std::string scene;
    // The font for body text; empty for the system's DejaVu Sans (titles and numbers keep the display face).
    std::string font;
};

// Opens the window and runs the game (or a scene file) until the window is closed. With a script or a
// screenshot asked for, the run is unattended, at 1/60 s per frame: once the game is up, the script runs
// (or `after` seconds of game time pass), the last frame is written as a PNG if asked for, and it quits.
// Returns the exit code: 0, 1 when something failed (a script command too), kExitNoDisplay without a display.
int RunPlay(const PlayOptions& options);

}  // namespace brickhaul
