#pragma once
#include "base/Values/BaseValue.h"
#include "game/GameState.h"

// The shared game state: written by the level, read by the level mode.
class GameStateValue : public Torvin::Base::BaseValue<GameState> {
    ENGINE_CLASS(GameStateValue)

public:
    static constexpr std::string_view MenuPath = "Torvin/Values/GameStateValue";
};
