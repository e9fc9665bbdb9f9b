#include "game/LevelProgress.h"

#include "base/Ui/UiManager.h"
#include "game/LevelMode.h"
#include "game/PlayerProgress.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameDonePanel.h"

void LevelProgress::OnCreate() { gameState->AddListener({this, &LevelProgress::GameStateChangedHandler}); }

void LevelProgress::OnDestroy() { gameState->RemoveListener({this, &LevelProgress::GameStateChangedHandler}); }

void LevelProgress::GameStateChangedHandler(GameState state) {
    if (state != GameState::GameDone) return;
    // The reward is kept the moment the level is cleared, before the player moves on.
    const int stars = PlayerProgress::StarsFor(levelMode->AidsUsed());
    engine::Ref<PlayerProgress> progress;
    if (PlayerProgress::TryGetInstance(progress)) {
        if (levelMode->PlayingDaily()) progress->RecordDailyClear();
        else progress->RecordClear(levelMode->PlayingNumber(), stars);
    }
    engine::Ref<GameDonePanel> panel = Torvin::Base::UiManager::Instance()->ShowPanel<GameDonePanel>();
    if (panel) panel->ShowResult(levelMode->PlayingTitle(), stars);
    if (!panel || nextWired) return;
    // The panel is made once and kept: its button is wired once.
    panel->OnNextClicked().AddListener({this, &LevelProgress::NextClicked});
    nextWired = true;
}

void LevelProgress::NextClicked() {
    auto saveGame = SaveGameManager::Instance();
    // A replay or the daily level leaves the saved level where it is: Next goes back to it.
    if (levelMode->PlayingSavedLevel()) saveGame->OnLevelDone();
    saveGame->SaveAndSync();
    levelMode->BuildSavedLevel();
}
