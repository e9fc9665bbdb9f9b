#pragma once
#include "engine/core/Template.h"
#include "game/Ui/SaveCodePanel.h"

namespace content::ui {

// The save code's card: "SaveCodeTitle", the code ("SaveCodeText"), a note ("SaveCodeNote") and
// "SaveCodeBackButton", over a shade that keeps taps off the board.
engine::Template<SaveCodePanel> SaveCodePanelTemplate();

}  // namespace content::ui
