/*
 * Declares the template that the tip overlay is made from.
 */
#pragma once
#include "engine/core/Template.h"
#include "game/Ui/TipOverlay.h"

namespace content::ui {

engine::Template<TipOverlay> TipOverlayTemplate();

}  // namespace content::ui
