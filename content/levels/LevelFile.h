#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// A level as a designer writes it in content/levels/*.json.
struct LevelData {
    struct Brick {
        std::string id;
        glm::vec4 color{1.0f};
        glm::vec3 size{1.0f};  // collider size at unit scale: length x, height y, width z
        glm::vec3 pos{0.0f};   // centre
        float rotY = 0.0f;     // degrees about y
    };
    struct Wall {
        glm::vec3 pos{0.0f};
        glm::vec3 size{1.0f};
        float rotY = 0.0f;
    };
    struct Lane {
        std::vector<glm::vec3> lorries;
    };
    struct BuyLorry {
        glm::vec3 pos{0.0f};
        int price = 0;
    };

    std::string file;  // the file it came from (its name only), for messages
    std::string name;
    std::vector<Brick> bricks;
    std::vector<Wall> walls;
    std::vector<Lane> lanes;
    std::vector<BuyLorry> buyLorries;
};

// The board every level lies on, which the cameras frame: the pile within x and z, up to kBoardTop high;
// lane k (from 0) has its lorries at z = -6 - 3k, x within kLorryMinX..kLorryMaxX; a buy object lies within
// kBuyMinX..kBuyMaxX, from a unit behind the last lane to a unit before the first.
constexpr float kBoardMinX = -5.0f, kBoardMaxX = 5.0f, kBoardMinZ = -3.0f, kBoardMaxZ = 5.0f, kBoardTop = 3.0f;
constexpr float kLorryMinX = -6.0f, kLorryMaxX = 4.0f, kBuyMinX = -6.0f, kBuyMaxX = 6.0f;
constexpr std::size_t kMaxLanes = 3, kMaxLorriesPerLane = 3, kMaxBricks = 128, kMaxWalls = 64;
// Deeper nesting than this, or a larger file, is refused before anything is built from the text.
constexpr int kMaxJsonDepth = 64;
constexpr std::size_t kMaxFileBytes = 1024 * 1024;
float LaneZ(std::size_t lane);

// One fault of a level file: the JSON Pointer of the place and the problem.
struct LevelFault {
    std::string pointer;
    std::string problem;
};

// Reads and checks one level file. A bad file is refused: every fault is found (each with its JSON Pointer)
// and logged as one error naming the file; nothing is returned.
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path);
// The same for text already read; `file` names it in messages.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file);
// The same, handing the faults back instead of logging them.
std::optional<LevelData> CheckLevel(const std::string& text, const std::string& file, std::vector<LevelFault>& faults);

// Every *.json in the folder, sorted by file name (byte order); refused files are left out.
std::vector<LevelData> LoadLevelFolder(const std::filesystem::path& folder);

struct LevelFileFaults {
    std::string file;
    std::vector<LevelFault> faults;
};
// The folder's level files in the same order, with the refused ones and their faults beside them (not logged).
struct LevelFolder {
    std::vector<LevelData> levels;
    std::vector<LevelFileFaults> refused;
};
LevelFolder ReadLevelFolder(const std::filesystem::path& folder);

// The level as a level file in the shipped format (palette names where a colour has one).
std::string LevelFileText(const LevelData& level);

// The colour of a palette name ("red", ...) or of "#RRGGBB"; nothing for anything else.
std::optional<glm::vec4> ParseLevelColor(const std::string& text);
// The palette's names, in order.
std::vector<std::string> LevelColorNames();

}  // namespace content
