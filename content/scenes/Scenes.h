#pragma once

namespace content {

// The names the game's scenes are registered under.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainScene = "Main";

// Registers the boot scene and "Main" with the engine.
void RegisterScenes();

}  // namespace content
