/*
 * Wraps a list of shake presets in a data asset and lends it begin and end, so a range-based for
 * can run over the asset itself.
 */
#pragma once
#include <string_view>
#include <vector>

#include "base/Components/ShakeConfig.h"
#include "engine/core/DataAsset.h"

namespace Torvin::Base {

// The shake presets of the game, enumerated in list order.
class CameraShakeCollection : public engine::DataAsset {
    ENGINE_CLASS(CameraShakeCollection)

public:
    static constexpr std::string_view MenuPath = "Torvin/CameraShakeCollection";
    static constexpr int MenuPosition = 1;

    std::vector<ShakeConfig> shakes;

    // The iterators are const: such a loop reads the presets but cannot change them.
    std::vector<ShakeConfig>::const_iterator begin() const { return shakes.begin(); }
    std::vector<ShakeConfig>::const_iterator end() const { return shakes.end(); }
};

}  // namespace Torvin::Base
