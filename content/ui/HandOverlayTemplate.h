#pragma once
#include "engine/core/Template.h"
#include "game/Ui/HandOverlay.h"

namespace content::ui {

// A pointing hand whose fingertip follows the pointer (or points where a tip says) and presses.
engine::Template<HandOverlay> HandOverlayTemplate();

}  // namespace content::ui
