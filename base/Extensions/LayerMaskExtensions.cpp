#include "base/Extensions/LayerMaskExtensions.h"

#include <cstdint>

namespace Torvin::Base {

int LayerMaskExtensions::Mask(engine::LayerMask layerMask) {
    // Through unsigned: bit 31 is a valid layer and must not overflow a signed shift.
    return static_cast<int>(std::uint32_t{1} << (layerMask.value & 31));
}

}  // namespace Torvin::Base
