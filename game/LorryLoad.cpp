/*
 * Keeps a load as lengths and colours per layer; Put is the one way bricks enter, and the other
 * answers are worked out from what it stored.
 */
#include "game/LorryLoad.h"

#include <cmath>

#include "game/ColorEquality.h"

int LorryLoad::Layer::Length() const {
    return static_cast<int>(std::nearbyint(lengthSum));  // the default rounding mode rounds ties to even
}

bool LorryLoad::Layer::IsMixed(const glm::vec4& c) const {
    for (const auto& brick : colors) {
        if (!ColorsEqual(brick, c)) return true;
    }
    return false;
}

void LorryLoad::Put(std::size_t layer, float length, const glm::vec4& c) {
    GrowFromSpare(layers, spare, layer + 1);
    layers[layer].lengthSum += length;
    layers[layer].colors.push_back(c);
    // The count is 1 only right after layer 0's first brick, so later bricks never change the
    // load's colour.
    if (layer == 0 && layers[0].BrickCount() == 1) color = c;
}

void LorryLoad::Reserve(std::size_t layerCount, std::size_t bricksPerLayer) {
    layers.reserve(layerCount);
    spare.reserve(layerCount);
    // Layers in use count too, so a repeated call adds only those lacking.
    while (layers.size() + spare.size() < layerCount) {
        spare.emplace_back().colors.reserve(bricksPerLayer);
    }
}

int LorryLoad::Count() const {
    int count = 0;
    for (const auto& layer : layers) count += layer.BrickCount();
    return count;
}

bool LorryLoad::HasColor(const glm::vec4& c) const { return !layers.empty() && ColorsEqual(color, c); }

bool LorryLoad::IsFailed() const {
    for (const auto& layer : layers) {
        // One layer without a foreign colour, even an empty one, keeps the load from failing.
        if (!layer.IsMixed(color)) return false;
    }
    return true;
}
