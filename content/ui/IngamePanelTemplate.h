#pragma once
#include "engine/core/Template.h"
#include "game/Ui/IngamePanel.h"

namespace content::ui {

// The screen during play: it holds nothing that catches a finger, so every tap reaches the board.
engine::Template<IngamePanel> IngamePanelTemplate();

}  // namespace content::ui
