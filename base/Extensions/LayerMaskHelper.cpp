/*
 * Folds layer numbers into one bit mask.
 */
#include "base/Extensions/LayerMaskHelper.h"

#include <cstdint>

#include "base/ArgumentNullException.h"

namespace Torvin::Base {

int LayerMaskHelper::GetMask(std::span<const int> layers) {
    std::uint32_t mask = 0;
    for (int n : layers) {
        // The range test comes first because shifting by a negative count or by 32 is undefined.
        // Repeats change nothing: 1, 3, 3 gives 10.
        if (n >= 0 && n <= 31) mask |= std::uint32_t{1} << n;
    }
    return static_cast<int>(mask);
}

int LayerMaskHelper::GetMask(const std::vector<int>* layers) {
    if (!layers) throw ArgumentNullException("layers");
    return GetMask(std::span<const int>(*layers));
}

}  // namespace Torvin::Base
