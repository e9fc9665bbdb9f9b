#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/StackRule.h"

namespace content {

// What the shell around the game may set: parsed by the executable, applied by content before the boot scene
// loads. The game's own code never reads these.
struct GameOptions {
    std::optional<std::filesystem::path> levelsDir;  // replaces the shipped level files
    std::optional<int> level;                        // the loaded record's level number
    std::optional<std::string> loadCode;             // a save code put in place of the loaded save
    std::optional<std::filesystem::path> savePath;   // the save file itself
    std::optional<StackRule> stackRule;
    std::optional<int> day;                          // today, days since 1970-01-01 (UTC); none: the clock's
    std::uint32_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

}  // namespace content
