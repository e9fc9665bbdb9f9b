#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameState.h"
#include "game/GameStateValue.h"

class LevelMode;

// Beside the level mode: a cleared level keeps its stars (or, for the daily level, adds to the streak) and
// shows the done panel; its next button moves the saved progress on (unless the level was a replay or the
// daily level), writes the save file and has the level mode build the saved level.
class LevelProgress : public engine::Component {
    ENGINE_CLASS(LevelProgress)

public:
    // Editor fields.
    std::shared_ptr<GameStateValue> gameState;
    engine::Ref<LevelMode> levelMode;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void GameStateChangedHandler(GameState state);
    void NextClicked();

    bool nextWired = false;
};
