#pragma once
#include <functional>

#include <glm/glm.hpp>

namespace brickhaul {

// What the window's debug view (F3) shows over the game, drawn as the engine's debug lines for the current
// frame: every enabled box collider's world box, and the removability test's five casts of the brick under
// the pointer (green where free, red where blocked), so that a brick that will not come off shows why.
void DrawDebugView(const glm::vec2& pointer);

// Calls DrawDebugView with the pointer after each frame's components, while `shown` says the view is on;
// an empty `shown` takes the view away.
void InstallDebugView(std::function<bool()> shown);

}  // namespace brickhaul
