/*
 * Takes the player from a cleared level to the next one: the done state shows the panel, and its
 * button advances the save and has the level rebuilt from it.
 */
#include "game/LevelProgress.h"

#include "base/Ui/UiManager.h"
#include "game/LevelMode.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameDonePanel.h"

void LevelProgress::OnCreate() { gameState->AddListener({this, &LevelProgress::GameStateChangedHandler}); }

void LevelProgress::OnDestroy() { gameState->RemoveListener({this, &LevelProgress::GameStateChangedHandler}); }

void LevelProgress::GameStateChangedHandler(GameState state) {
    if (state != GameState::GameDone) return;
    engine::Ref<GameDonePanel> panel = Torvin::Base::UiManager::Instance()->ShowPanel<GameDonePanel>();
    // Without a panel the flag stays false, so the next cleared level tries the wiring again.
    if (!panel || nextWired) return;
    // The panel is made once and kept: its button is wired once.
    panel->OnNextClicked().AddListener({this, &LevelProgress::NextClicked});
    nextWired = true;
}

void LevelProgress::NextClicked() {
    auto saveGame = SaveGameManager::Instance();
    // Must precede the rebuild, since the level mode reads the level number from the save.
    saveGame->OnLevelDone();
    saveGame->SaveAndSync();
    levelMode->BuildSavedLevel();
}
