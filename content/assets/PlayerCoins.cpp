#include "content/assets/PlayerCoins.h"

#include "engine/core/DataAsset.h"
#include "engine/core/ProcessState.h"

namespace content {

std::shared_ptr<Torvin::Base::IntValue> PlayerCoins() {
    static auto* asset = [] {
        auto* slot = new std::shared_ptr<Torvin::Base::IntValue>;
        engine::ProcessState::OnReset([slot] { slot->reset(); });
        return slot;
    }();
    if (!*asset) *asset = engine::DataAsset::Create<Torvin::Base::IntValue>("PlayerCoins");
    return *asset;
}

}  // namespace content
