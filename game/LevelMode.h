#pragma once
#include "base/Components/GameMode.h"

// The game's level mode. For now it is a plain game mode that switches its scene object on and off; building
// levels, the game state and the panels arrive with the level itself.
class LevelMode : public Torvin::Base::GameMode {
    ENGINE_CLASS(LevelMode)
};
