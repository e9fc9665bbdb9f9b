#pragma once
#include "engine/core/Template.h"
#include "game/Ui/MainPanel.h"

namespace content::ui {

// The title screen: the game's name and how to play.
engine::Template<MainPanel> MainPanelTemplate();

}  // namespace content::ui
