#pragma once
#include "engine/core/Template.h"
#include "game/Ui/CurrencyExplosion.h"

namespace content::ui {

// Gold coins that spring out of the reward point and are pulled into the coin counter, where they hit its
// collider on the UiCoinCounter layer. Sizes and speeds are in canvas units.
engine::Template<CurrencyExplosion> CoinBurstTemplate(engine::Ref<engine::Transform> counter);

}  // namespace content::ui
