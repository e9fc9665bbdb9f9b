#include "game/LevelMode.h"

#include <algorithm>

#include "base/Events/CentralBus.h"
#include "base/Ui/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "game/CalendarDay.h"
#include "game/SaveGameManager.h"
#include "game/Ui/CurrencyCounterOverlay.h"
#include "game/Ui/GameOverPanel.h"
#include "game/Ui/IngamePanel.h"

using Torvin::Base::UiManager;
using Torvin::Events::CentralBus;

void LevelMode::OnEnter() {
    GameMode::OnEnter();
    cameraSystem = engine::Ref<Torvin::Base::CameraSystem>(GetComponentInChildren<Torvin::Base::CameraSystem>());
    coinOverlay = UiManager::Instance()->ShowOverlay<CurrencyCounterOverlay>();
    CentralBus::Subscribe<Torvin::Events::CoinsChanged>(this, &LevelMode::CoinsChangedHandler, 0);
    playing = {SaveGameManager::Instance()->Level(), false, 0};
    SetupLevel();
    gameState->AddListener({this, &LevelMode::GameStateChangedHandler});
    CentralBus::Subscribe<Torvin::Events::CameraTransitionEvent>(this, &LevelMode::CameraTransitionHandler, 0);
}

void LevelMode::SetupLevel() {
    coinOverlay->SetCount(SaveGameManager::Instance()->Coins());
    aidsUsed = 0;
    const engine::Template<Level> fab = playing.daily ? levelGenerator->GetDailyFab(playing.number, playing.day)
                                                      : levelGenerator->GetLevelFab(playing.number);
    level = engine::Instantiate(fab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &sceneObject());
    if (auto panel = UiManager::Instance()->ShowPanel<IngamePanel>()) panel->SetTitle(PlayingTitle());
    UiManager::Instance()->PushOverlayToFront<CurrencyCounterOverlay>();
}

void LevelMode::BuildSavedLevel() {
    playing = {SaveGameManager::Instance()->Level(), false, 0};
    Restart();
}

void LevelMode::PlayLevel(int number) {
    playing = {std::max(1, number), false, 0};
    Restart();
}

void LevelMode::PlayDaily(int day) {
    playing = {SaveGameManager::Instance()->Level(), true, day};
    Restart();
}

bool LevelMode::PlayingSavedLevel() const {
    return !playing.daily && playing.number == SaveGameManager::Instance()->Level();
}

std::string LevelMode::PlayingTitle() const {
    return playing.daily ? "Daily " + CalendarDay::Text(playing.day) : "Level " + std::to_string(playing.number);
}

// The saved level number is untouched here, so a retry after game over gets the same number again.
void LevelMode::Restart() {
    if (level) engine::Destroy(level->sceneObject());
    SetupLevel();
}

void LevelMode::GameStateChangedHandler(GameState state) {
    if (state == GameState::GameOver) StartRoutine(GameOverCo());
}

engine::Routine LevelMode::GameOverCo() {
    co_await engine::NextFrame();
    // An undo in that frame has taken the loss back.
    if (!level || !level->IsLost()) co_return;
    engine::Ref<GameOverPanel> panel = UiManager::Instance()->ShowPanel<GameOverPanel>();
    // However often the game ends, one click restarts once.
    AddUniqueAutoEventListener(panel->OnRetryClicked(), {this, &LevelMode::Restart});
}

void LevelMode::CameraTransitionHandler(Torvin::Events::CameraTransitionEvent& data) {
    cameraSystem->StartTransition(data);
}

void LevelMode::CoinsChangedHandler(Torvin::Events::CoinsChanged& data) {
    // Gains are animated by the reward itself.
    if (data.difference < 0) coinOverlay->SetCount(data.amount);
}
