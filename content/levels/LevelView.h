#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/LevelFile.h"

namespace content {

// How large a level's bricks show on a screen of `screen` pixels (points on a phone), worked out from the level
// file alone with the framing the game's cameras use: the pile, the walls, the lorries and the buy objects fill
// the board area below the top bar. The lorries of every lane count (the camera after a purchase frames them
// all), so the answer holds for both views.
struct BrickOnScreen {
    std::string id;           // the brick that shows smallest
    float shorterSide = 0.0f; // the shorter side of its screen rectangle, in points
};
BrickOnScreen SmallestBrickOnScreen(const LevelData& level, glm::vec2 screen);

// Where the cameras stand for the level on portrait and landscape screens (phones, and the game's 9:16 and 16:9),
// framing the open first lane and framing every lane: the eyes a player sees the pile from.
std::vector<glm::vec3> LevelEyes(const LevelData& level);

// The smaller of the two phone screens' answers.
BrickOnScreen SmallestBrickOnPhone(const LevelData& level);

}  // namespace content
