#pragma once
#include <memory>

#include "base/Components/CameraSystem.h"
#include "base/Components/CameraTransitionEvent.h"
#include "base/Components/GameMode.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/GameStateValue.h"
#include "game/Level.h"
#include "game/LevelGenerator.h"

class CurrencyCounterOverlay;

// The game's one mode: builds the saved level, shows the in-game panel and the coin counter, shows the
// game-over panel on game over with a retry that rebuilds the same level, keeps the counter in step with
// spending and passes camera requests on.
class LevelMode : public Torvin::Base::GameMode {
    ENGINE_CLASS(LevelMode)

public:
    // Editor fields.
    std::shared_ptr<LevelGenerator> levelGenerator;
    std::shared_ptr<GameStateValue> gameState;

    void OnEnter() override;

    // Replaces the level on screen with the one of the saved level number (after the player moves on).
    void BuildSavedLevel() { Restart(); }
    engine::Ref<Level> CurrentLevel() const { return level; }

private:
    void SetupLevel();
    void Restart();
    void GameStateChangedHandler(GameState state);
    engine::Routine GameOverCo();
    void CameraTransitionHandler(Torvin::Events::CameraTransitionEvent& data);
    void CoinsChangedHandler(Torvin::Events::CoinsChanged& data);

    engine::Ref<Level> level;
    engine::Ref<Torvin::Base::CameraSystem> cameraSystem;
    engine::Ref<CurrencyCounterOverlay> coinOverlay;
};
