#pragma once
#include <memory>

#include "base/Values/IntValue.h"

namespace content {

// The one coin balance asset: the save game manager owns its value, and everything that shows or tests the
// balance is given this same asset.
std::shared_ptr<Torvin::Base::IntValue> PlayerCoins();

}  // namespace content
