/*
 * Creates the coin asset on the first call and hands later callers the same one from a
 * process-wide slot.
 */
#include "content/assets/PlayerCoins.h"

#include "engine/core/DataAsset.h"
#include "engine/core/ProcessWide.h"

namespace content {

std::shared_ptr<Torvin::Base::IntValue> PlayerCoins() {
    static engine::ProcessWide<std::shared_ptr<Torvin::Base::IntValue>> asset;
    if (!*asset) *asset = engine::DataAsset::Create<Torvin::Base::IntValue>("PlayerCoins");
    return *asset;
}

}  // namespace content
