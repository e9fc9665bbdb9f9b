#pragma once
#include "engine/core/Template.h"
#include "game/Ui/GameDonePanel.h"

namespace content::ui {

// A shade over the cleared board, "Level Complete!" and the next button ("NextButton").
engine::Template<GameDonePanel> GameDonePanelTemplate();

}  // namespace content::ui
