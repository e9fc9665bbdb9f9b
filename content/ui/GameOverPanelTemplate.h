#pragma once
#include "engine/core/Template.h"
#include "game/Ui/GameOverPanel.h"

namespace content::ui {

// A light shade over the stopped board and, after a beat, a card high on the screen: "Game Over", why, and
// the retry button ("RetryButton").
engine::Template<GameOverPanel> GameOverPanelTemplate();

}  // namespace content::ui
