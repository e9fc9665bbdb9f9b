/*
 * Builds a mirrored gradient from copies of the colour and alpha keys, then hands both lists over
 * together.
 */
#include "base/Extensions/GradientExtensions.h"

#include <utility>
#include <vector>

namespace Torvin::Base {

engine::Gradient GradientExtensions::Reverse(const engine::Gradient& gradient) {
    const auto& colorKeys = gradient.colorKeys();
    const auto& alphaKeys = gradient.alphaKeys();
    std::vector<engine::GradientColorKey> reversedColors(colorKeys.rbegin(), colorKeys.rend());
    std::vector<engine::GradientAlphaKey> reversedAlphas(alphaKeys.rbegin(), alphaKeys.rend());
    // Reversing the list keeps mirrored times ascending: keys at 0, 0.25 and 1 come out as 0, 0.75
    // and 1.
    for (auto& key : reversedColors) key.time = 1.0f - key.time;
    for (auto& key : reversedAlphas) key.time = 1.0f - key.time;

    engine::Gradient reversed;
    reversed.SetKeys(std::move(reversedColors), std::move(reversedAlphas));
    return reversed;
}

}  // namespace Torvin::Base
