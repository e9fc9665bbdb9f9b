#pragma once
#include "engine/core/Template.h"
#include "game/Ui/HandOverlay.h"

namespace content::ui {

// A round hand mark that follows the pointer and dips while it is pressed.
engine::Template<HandOverlay> HandOverlayTemplate();

}  // namespace content::ui
