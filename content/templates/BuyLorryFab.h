#pragma once
#include <memory>

#include "base/Values/IntValue.h"
#include "engine/core/Template.h"
#include "game/BuyLorry.h"

namespace content {

// A pad beside a locked lane with its price on two in-world labels; on the BuyLorry layer, so taps find it.
engine::Template<BuyLorry> BuyLorryFab(int price, std::shared_ptr<Torvin::Base::IntValue> playerCoins);

}  // namespace content
