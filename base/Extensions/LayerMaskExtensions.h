#pragma once
#include "engine/physics/LayerMask.h"

namespace Torvin::Base {

class LayerMaskExtensions {
public:
    // Reads the raw value as a layer number (as the Layers table stores it) and gives that layer's bit.
    static int Mask(engine::LayerMask layerMask);
};

}  // namespace Torvin::Base
