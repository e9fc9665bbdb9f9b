#pragma once
#include "engine/core/Template.h"
#include "game/Ui/IngamePanel.h"

namespace content::ui {

// The screen during play: the level's title and the pause button in the top bar; nothing else catches a
// finger, so every other tap reaches the board.
engine::Template<IngamePanel> IngamePanelTemplate();

}  // namespace content::ui
