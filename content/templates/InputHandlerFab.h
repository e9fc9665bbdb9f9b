#pragma once
#include "engine/core/Template.h"
#include "game/GameInputHandler.h"

namespace content {

// The level's input gate: finger-downs that miss the UI select bricks, buy objects, or hit walls.
engine::Template<GameInputHandler> InputHandlerFab();

}  // namespace content
