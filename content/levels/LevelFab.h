#pragma once
#include <memory>

#include <glm/gtc/quaternion.hpp>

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

// The turn of a brick or wall about the vertical axis, as the level builds it.
glm::quat LevelTurn(float degrees);

// The level template of a level file: the Level on its root, the pile, the walls, the lanes with their lorries.
engine::Template<Level> LevelFab(const LevelData& data, const LevelAssets& assets);

}  // namespace content
