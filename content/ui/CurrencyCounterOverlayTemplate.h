#pragma once
#include "engine/core/Template.h"
#include "game/Ui/CurrencyCounterOverlay.h"

namespace content::ui {

// The coin counter in the top right corner: a coin and the number ("CoinCounter", on the coin counter's layer).
engine::Template<CurrencyCounterOverlay> CurrencyCounterOverlayTemplate();

}  // namespace content::ui
