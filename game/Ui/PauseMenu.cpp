/*
 * Switches between the in-game and pause panels on a button, a key or the application being
 * paused. Each action first checks which panel is current, so a call at the wrong moment does
 * nothing. Button listeners are added late, when their panel is first at hand, and a flag for each
 * panel keeps them from being added twice.
 */
#include "game/Ui/PauseMenu.h"

#include "base/Ui/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/LevelMode.h"
#include "game/Ui/IngamePanel.h"
#include "game/Ui/PausePanel.h"

using Torvin::Base::UiManager;

namespace {

UiManager* Ui() { return UiManager::Instance().Get(); }

}  // namespace

void PauseMenu::Open() {
    UiManager* ui = Ui();
    engine::Ref<IngamePanel> ingame;
    if (!ui || !ui->TryGetCurrentPanel<IngamePanel>(ingame)) return;
    const engine::Ref<PausePanel> panel = ui->ShowPanel<PausePanel>();
    if (panel && !pauseWired_) {
        if (panel->resumeButton) panel->resumeButton->onClick().AddListener({this, &PauseMenu::Resume});
        if (panel->restartButton) panel->restartButton->onClick().AddListener({this, &PauseMenu::Restart});
        pauseWired_ = true;
    }
}

void PauseMenu::Resume() {
    UiManager* ui = Ui();
    engine::Ref<PausePanel> paused;
    if (!ui || !ui->TryGetCurrentPanel<PausePanel>(paused)) return;
    ui->ShowPanel<IngamePanel>();
}

void PauseMenu::Restart() {
    UiManager* ui = Ui();
    engine::Ref<PausePanel> paused;
    if (!ui || !ui->TryGetCurrentPanel<PausePanel>(paused)) return;
    if (auto* mode = GetComponent<LevelMode>()) mode->RestartLevel();
}

void PauseMenu::OnFrame() {
    if (!ingameWired_) WireIngame();
    // One key press toggles: it resumes if the pause panel is current, and otherwise tries Open,
    // which makes its own check.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::P)) {
        UiManager* ui = Ui();
        engine::Ref<PausePanel> paused;
        if (ui && ui->TryGetCurrentPanel<PausePanel>(paused)) Resume();
        else Open();
    }
}

void PauseMenu::OnPause(bool paused) {
    // Coming back to the application does not resume; the player does that from the panel.
    if (paused) Open();
}

void PauseMenu::WireIngame() {
    UiManager* ui = Ui();
    const engine::Ref<IngamePanel> panel = ui ? ui->GetCurrentPanelAs<IngamePanel>() : engine::Ref<IngamePanel>();
    // The flag stays false here, so OnFrame tries again next frame until the in-game panel is
    // current and has its button.
    if (!panel || !panel->pauseButton) return;
    panel->pauseButton->onClick().AddListener({this, &PauseMenu::Open});
    ingameWired_ = true;
}
