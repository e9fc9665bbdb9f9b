#include "game/LorryBrickLayer.h"

#include <cmath>

#include "game/Brick.h"
#include "game/ColorEquality.h"

void LorryBrickLayer::Add(Brick& brick) { bricks.emplace_back(&brick); }

bool LorryBrickLayer::Remove(const Brick& brick) {
    for (auto it = bricks.begin(); it != bricks.end(); ++it) {
        if (it->Get() == &brick) {
            bricks.erase(it);
            return true;
        }
    }
    return false;
}

int LorryBrickLayer::GetLength() const {
    float sum = 0.0f;
    for (const auto& brick : bricks) sum += brick->Size().x;
    return static_cast<int>(std::nearbyint(sum));  // the default rounding mode rounds ties to even
}

bool LorryBrickLayer::AllBricksHasColor(const glm::vec4& color) const {
    for (const auto& brick : bricks) {
        // The first differing brick settles the answer, so true means mixed, not uniform.
        if (!ColorsEqual(brick->Color(), color)) return true;
    }
    return false;
}
