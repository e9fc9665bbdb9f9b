#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// A pile of bricks (2 x 0.5 x 1) for comparing the removability test, built the same for every engine.
// Bricks come in pairs that fill a 2 x 2 cell face to face; the cells of a level are laid out with gaps of
// 0 (touching), 0.05 (within a cast's reach) or 0.6 (beyond it); each pair is turned by a multiple of 90
// degrees about y; levels stack touching, with holes, and a few walls on the default layer stand among them.
// No distance sits on a cast's exact reach, so engines with margins may still agree.
struct PileBox {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 size;
    int layer;
};

struct Pile {
    static constexpr glm::vec3 kBrickSize{2.0f, 0.5f, 1.0f};
    static constexpr int kBrickLayer = 10;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kFloorLayer = 6;

    std::vector<PileBox> bricks;
    std::vector<PileBox> others;  // the floor and the walls

    static Pile Make(int brickCount, std::uint32_t seed);
};
