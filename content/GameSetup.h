#pragma once
#include "content/GameOptions.h"

namespace content {

// Applies the shell's options, registers the scenes and loads the boot scene: the game then starts as
// frames run.
void StartGame(const GameOptions& options);

// True once the game is up: "Main" has entered its mode, built the level, and every brick has had its first test.
bool GameReady();

}  // namespace content
