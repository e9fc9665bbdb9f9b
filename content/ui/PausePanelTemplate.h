#pragma once
#include "engine/core/Template.h"
#include "game/Ui/PausePanel.h"

namespace content::ui {

// The pause screen: "ResumeButton", "RestartButton", "LevelsButton" and "DailyButton", the toggles
// "SoundToggle", "HapticsToggle", "SymbolsToggle", and "SaveCodeButton" / "LoadCodeButton" on a card over a
// shade that keeps taps off the board.
engine::Template<PausePanel> PausePanelTemplate();

}  // namespace content::ui
