#pragma once
#include <cstddef>

namespace engine {
class SceneObject;
}

namespace content {

// What a level stands in, looks only (nothing to hit): the ground out to the haze, the yard with its kerb, a
// road with kerbs and dashed markings along each lane, and a few still props (a fence behind the board,
// crates at its left, a tree at its right), all outside the board and the lanes.
void AddYardLook(engine::SceneObject& root, std::size_t lanes);

}  // namespace content
