#pragma once
#include <memory>
#include <string>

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
    void BuildSavedLevel();
    // Plays level `number` without touching the saved level (a replay from the level map).
    void PlayLevel(int number);
    // Plays the day's level, as hard as the saved level.
    void PlayDaily(int day);
    // Builds the level in play again (a retry or a restart): the same number, or the same day's level.
    void RestartLevel() { Restart(); }
    engine::Ref<Level> CurrentLevel() const { return level; }

    // The level in play: its number (for a daily level, the number whose difficulty it has), and whether it
    // is the day's level (then `PlayingDay` is its day).
    int PlayingNumber() const { return playing.number; }
    bool PlayingDaily() const { return playing.daily; }
    int PlayingDay() const { return playing.day; }
    // Whether a clear of the level in play moves the saved level on: it is the saved level, not a replay or
    // the daily level.
    bool PlayingSavedLevel() const;
    // "Level 7", or "Daily 2027-01-03".
    std::string PlayingTitle() const;

    // Hints and undos used on the level in play since it was built; a rebuild starts again at none.
    int AidsUsed() const { return aidsUsed; }
    void AidUsed() { ++aidsUsed; }

private:
    void SetupLevel();
    void Restart();
    void GameStateChangedHandler(GameState state);
    engine::Routine GameOverCo();
    void CameraTransitionHandler(Torvin::Events::CameraTransitionEvent& data);
    void CoinsChangedHandler(Torvin::Events::CoinsChanged& data);

    struct Playing {
        int number = 1;
        bool daily = false;
        int day = 0;
    };
    Playing playing;
    int aidsUsed = 0;
    engine::Ref<Level> level;
    engine::Ref<Torvin::Base::CameraSystem> cameraSystem;
    engine::Ref<CurrencyCounterOverlay> coinOverlay;
};
