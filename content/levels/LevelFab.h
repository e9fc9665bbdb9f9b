#pragma once
#include <memory>

#include "base/Values/IntValue.h"
#include "content/levels/LevelFile.h"
#include "engine/core/Template.h"
#include "game/GameInputHandler.h"
#include "game/GameStateValue.h"
#include "game/Level.h"
#include "game/Lorry.h"

namespace content {

// What every level template shares.
struct LevelAssets {
    std::shared_ptr<GameStateValue> gameState;
    engine::Template<GameInputHandler> inputHandlerFab;
    engine::Template<Lorry> lorryFab;
    std::shared_ptr<Torvin::Base::IntValue> playerCoins;
};

// The level template of a level file: the Level on its root, the pile, the walls, the lanes with their lorries.
engine::Template<Level> LevelFab(const LevelData& data, const LevelAssets& assets);

}  // namespace content
