#pragma once
#include "engine/physics/LayerMask.h"

namespace Torvin::Base {

// The project's physics layers. Each entry holds the layer's number (not its bit): Mask() makes the bit.
struct Layers {
    static constexpr engine::LayerMask Default{0};
    static constexpr engine::LayerMask TransparentFX{1};
    static constexpr engine::LayerMask Ignore_Raycast{2};
    static constexpr engine::LayerMask Water{4};
    static constexpr engine::LayerMask UI{5};
    static constexpr engine::LayerMask Floor{6};
    static constexpr engine::LayerMask Brick{10};
    static constexpr engine::LayerMask BuyLorry{11};
    static constexpr engine::LayerMask UiCoinCounter{30};
};

}  // namespace Torvin::Base
