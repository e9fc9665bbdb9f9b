#include "Pile.h"

#include <cmath>
#include <random>

Pile Pile::Make(int brickCount, std::uint32_t seed) {
    constexpr int kLevels = 4;
    constexpr float kPresence = 0.8f;
    const float gaps[] = {0.0f, 0.05f, 0.6f};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> gapPick(0, 2);
    std::uniform_int_distribution<int> quarterTurns(0, 3);

    const int side = static_cast<int>(std::ceil(std::sqrt(brickCount / (2.0 * kLevels * kPresence * 0.6))));
    // Cell origins along each axis, with a random gap after each cell (shared by all levels, so levels stack).
    std::vector<float> xs(side), zs(side);
    float x = 0, z = 0;
    for (int i = 0; i < side; ++i) {
        xs[i] = x;
        zs[i] = z;
        x += 2.0f + gaps[gapPick(rng)];
        z += 2.0f + gaps[gapPick(rng)];
    }

    Pile pile;
    pile.bricks.reserve(brickCount);
    const glm::vec3 up(0, 1, 0);
    for (int level = 0; level < kLevels && static_cast<int>(pile.bricks.size()) < brickCount; ++level) {
        const float y = 0.25f + 0.5f * level;
        for (int i = 0; i < side && static_cast<int>(pile.bricks.size()) < brickCount; ++i) {
            for (int k = 0; k < side && static_cast<int>(pile.bricks.size()) < brickCount; ++k) {
                // Upper levels thin out, so that the top of the pile is ragged.
                if (unit(rng) > kPresence * (1.0f - 0.1f * level)) continue;
                const glm::vec3 cell(xs[i] + 1.0f, y, zs[k] + 1.0f);
                if (level == 0 && unit(rng) < 0.02f) {
                    pile.others.push_back({cell, glm::quat(1, 0, 0, 0), {2.0f, 0.5f, 2.0f}, kDefaultLayer});
                    continue;
                }
                const int turns = quarterTurns(rng);
                const glm::quat rotation = glm::angleAxis(glm::radians(90.0f * turns), up);
                // The pair lies side by side across the bricks' short axis.
                const glm::vec3 across = rotation * glm::vec3(0, 0, 0.5f);
                for (float s : {-1.0f, 1.0f}) {
                    if (static_cast<int>(pile.bricks.size()) >= brickCount) break;
                    if (unit(rng) < 0.1f) continue;  // a hole in the pair
                    pile.bricks.push_back({cell + across * s, rotation, kBrickSize, kBrickLayer});
                }
            }
        }
    }
    const float extent = x + 10.0f;
    pile.others.push_back({{extent * 0.5f - 5.0f, -0.5f, extent * 0.5f - 5.0f}, glm::quat(1, 0, 0, 0),
                           {extent, 1.0f, extent}, kFloorLayer});
    return pile;
}
