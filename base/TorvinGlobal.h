#pragma once
#include <memory>

#include "engine/core/DataAsset.h"

namespace Torvin::Base {

// A data asset of which one copy is reachable from anywhere.
class TorvinGlobal : public engine::DataAsset {
    ENGINE_CLASS(TorvinGlobal)

public:
    static constexpr std::string_view MenuPath = "Torvin/TorvinGlobal";

    static std::shared_ptr<TorvinGlobal> Instance();
    // The engine enables an asset when it is made or loaded: the first one enabled takes the slot.
    void OnEnable() override;

private:
    static std::shared_ptr<TorvinGlobal>& Slot();
};

}  // namespace Torvin::Base
