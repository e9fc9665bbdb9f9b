#pragma once
#include <memory>

#include "content/GameOptions.h"
#include "game/GameStateValue.h"
#include "game/LevelGenerator.h"
#include "game/TestVariables.h"
#include "game/Variables.h"

namespace content {

// The data assets of the running game, shared by reference between the scene's components.
struct GameAssets {
    std::shared_ptr<GameStateValue> gameState;
    std::shared_ptr<Variables> variables;
    std::shared_ptr<TestVariables> testVariables;
    std::shared_ptr<LevelGenerator> levelGenerator;
    std::optional<int> levelOverride;
    std::optional<std::string> loadCode;
    int today = 0;  // the day the game takes as today, days since 1970-01-01 (UTC)
};

// Made on first use with the shipped levels and tuning; reset with the process.
GameAssets& Assets();
// Replaces them with the ones the options ask for: the level folder, the stack rule, a start level.
void ConfigureAssets(const GameOptions& options);

// The folder of the shipped level files.
std::filesystem::path ShippedLevelsFolder();

}  // namespace content
