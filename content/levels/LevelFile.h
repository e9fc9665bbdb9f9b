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

// Reads and checks one level file. A bad file is refused: the error names the file, the JSON Pointer of the
// place and the problem, and is logged; nothing is returned. A level that leaves the standard board is loaded
// with a warning.
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path);
// The same for text already read; `file` names it in messages.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file);

// Every *.json in the folder, sorted by file name (byte order); refused files are left out.
std::vector<LevelData> LoadLevelFolder(const std::filesystem::path& folder);

// The colour of a palette name ("red", ...) or of "#RRGGBB"; nothing for anything else.
std::optional<glm::vec4> ParseLevelColor(const std::string& text);

}  // namespace content
