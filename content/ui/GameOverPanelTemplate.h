#pragma once
#include "engine/core/Template.h"
#include "game/Ui/GameOverPanel.h"

namespace content::ui {

// A shade over the stopped board, "Game Over" and the retry button ("RetryButton").
engine::Template<GameOverPanel> GameOverPanelTemplate();

}  // namespace content::ui
