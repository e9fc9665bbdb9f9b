#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FramePool.h"
#include "engine/core/Ref.h"

class Brick;

// One layer of a lorry's load: the bricks in the order they landed.
class LorryBrickLayer {
public:
    void Add(Brick& brick);
    // Takes the brick out again (an undo); false when it is not in the layer.
    bool Remove(const Brick& brick);
    // Room for this many bricks, made up front.
    void Reserve(std::size_t count) { bricks.reserve(count); }
    int BrickCount() const { return static_cast<int>(bricks.size()); }
    // The summed lengths, rounded to the nearest whole number, ties to even.
    int GetLength() const;
    // True when the layer is mixed: at least one brick differs from `color` (false for an empty layer).
    bool AllBricksHasColor(const glm::vec4& color) const;

    const engine::PooledVector<engine::Ref<Brick>>& Bricks() const { return bricks; }

private:
    engine::PooledVector<engine::Ref<Brick>> bricks;
};
