#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FramePool.h"

// Grows the list to `size` entries, taking the prepared ones of `spare` (room already made) while there are any.
template <class List>
void GrowFromSpare(List& list, List& spare, std::size_t size) {
    while (list.size() < size) {
        if (spare.empty()) {
            list.emplace_back();
        } else {
            list.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }
}

// A lorry's load as plain numbers: per layer the summed brick lengths, the brick colours in the order they
// came, and the colour of the load (that of the first brick of layer 0). The stack layouts place bricks and
// judge fullness on this alone, so anything that models the game without its scene (a solver) loads lorries
// by exactly the game's rules. Its lists are on the engine's object pool: a fresh lorry makes room for its load
// without a heap allocation once the game has warmed up.
class LorryLoad {
public:
    struct Layer {
        float lengthSum = 0.0f;  // summed in single precision, in the order the bricks came
        engine::PooledVector<glm::vec4> colors;

        int BrickCount() const { return static_cast<int>(colors.size()); }
        // The summed lengths rounded to the nearest whole number, ties to even.
        int Length() const;
        // Holds at least one brick of another colour than `color`.
        bool IsMixed(const glm::vec4& color) const;
    };

    // Puts a brick of this length and colour into the layer, adding empty layers up to it.
    void Put(std::size_t layer, float length, const glm::vec4& color);
    // Makes room up front for this many layers of this many bricks each, so that loading up to that allocates
    // nothing (a lorry makes it when it is built, not when a brick lands in play).
    void Reserve(std::size_t layerCount, std::size_t bricksPerLayer);

    const engine::PooledVector<Layer>& Layers() const { return layers; }
    int Count() const;
    // (0, 0, 0, 0) until layer 0 gets its first brick.
    const glm::vec4& Color() const { return color; }
    bool HasColor(const glm::vec4& c) const;
    // Every layer is mixed; a load with no layers counts as failed.
    bool IsFailed() const;

private:
    engine::PooledVector<Layer> layers;
    // Empty layers with room made, handed out as the load grows.
    engine::PooledVector<Layer> spare;
    glm::vec4 color{0.0f};
};
