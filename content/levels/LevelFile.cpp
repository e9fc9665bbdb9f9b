#include "content/levels/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Thrown while checking; carries the JSON Pointer of the bad place.
struct Refusal {
    std::string pointer;
    std::string problem;
};

[[noreturn]] void Refuse(const std::string& pointer, const std::string& problem) { throw Refusal{pointer, problem}; }

// A key as a JSON Pointer token: "~" becomes "~0" and "/" becomes "~1".
std::string At(const std::string& parent, const std::string& key) {
    std::string token;
    for (char c : key) {
        if (c == '~') token += "~0";
        else if (c == '/') token += "~1";
        else token += c;
    }
    return parent + "/" + token;
}
std::string At(const std::string& parent, std::size_t index) { return parent + "/" + std::to_string(index); }

void OnlyKeys(const json& object, const std::string& pointer, std::initializer_list<const char*> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
            Refuse(At(pointer, it.key()), "unknown key \"" + it.key() + "\"");
        }
    }
}

const json& Required(const json& object, const std::string& pointer, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) Refuse(At(pointer, key), std::string("missing required field \"") + key + "\"");
    return *it;
}

const json& ObjectAt(const json& value, const std::string& pointer) {
    if (!value.is_object()) Refuse(pointer, "must be an object");
    return value;
}

const json& ArrayAt(const json& value, const std::string& pointer) {
    if (!value.is_array()) Refuse(pointer, "must be an array");
    return value;
}

float FiniteNumber(const json& value, const std::string& pointer) {
    if (!value.is_number()) Refuse(pointer, "must be a number");
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) Refuse(pointer, "must be a finite number");
    return static_cast<float>(d);
}

glm::vec3 Vector3(const json& value, const std::string& pointer) {
    if (!value.is_array() || value.size() != 3) Refuse(pointer, "must be an array of 3 numbers");
    return {FiniteNumber(value[0], At(pointer, 0)), FiniteNumber(value[1], At(pointer, 1)),
            FiniteNumber(value[2], At(pointer, 2))};
}

glm::vec3 Size(const json& value, const std::string& pointer) {
    const glm::vec3 s = Vector3(value, pointer);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(s[static_cast<int>(i)] > 0.0f)) Refuse(At(pointer, i), "size must be above 0");
    }
    return s;
}

float RotY(const json& object, const std::string& pointer) {
    auto it = object.find("rotY");
    return it == object.end() ? 0.0f : FiniteNumber(*it, At(pointer, "rotY"));
}

LevelData Check(const json& root, const std::string& file) {
    LevelData level;
    level.file = file;
    ObjectAt(root, "");
    OnlyKeys(root, "", {"name", "bricks", "walls", "lanes", "buyLorries"});
    if (auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) Refuse("/name", "must be a string");
        level.name = it->get<std::string>();
    }

    const json& bricks = ArrayAt(Required(root, "", "bricks"), "/bricks");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const std::string at = At("/bricks", i);
        const json& b = ObjectAt(bricks[i], at);
        OnlyKeys(b, at, {"id", "color", "size", "pos", "rotY"});
        LevelData::Brick brick;
        brick.id = std::to_string(i);
        if (auto it = b.find("id"); it != b.end()) {
            if (!it->is_string()) Refuse(At(at, "id"), "must be a string");
            brick.id = it->get<std::string>();
        }
        if (!ids.insert(brick.id).second) Refuse(At(at, "id"), "duplicate id \"" + brick.id + "\"");
        const json& color = Required(b, at, "color");
        if (!color.is_string()) Refuse(At(at, "color"), "must be a string");
        auto parsed = ParseLevelColor(color.get<std::string>());
        if (!parsed) Refuse(At(at, "color"), "unknown colour \"" + color.get<std::string>() + "\"");
        brick.color = *parsed;
        brick.size = Size(Required(b, at, "size"), At(at, "size"));
        brick.pos = Vector3(Required(b, at, "pos"), At(at, "pos"));
        brick.rotY = RotY(b, at);
        level.bricks.push_back(brick);
    }

    if (auto it = root.find("walls"); it != root.end()) {
        const json& walls = ArrayAt(*it, "/walls");
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const std::string at = At("/walls", i);
            const json& w = ObjectAt(walls[i], at);
            OnlyKeys(w, at, {"pos", "size", "rotY"});
            level.walls.push_back({Vector3(Required(w, at, "pos"), At(at, "pos")),
                                   Size(Required(w, at, "size"), At(at, "size")), RotY(w, at)});
        }
    }

    const json& lanes = ArrayAt(Required(root, "", "lanes"), "/lanes");
    for (std::size_t k = 0; k < lanes.size(); ++k) {
        const std::string at = At("/lanes", k);
        const json& l = ObjectAt(lanes[k], at);
        OnlyKeys(l, at, {"lorries"});
        const json& lorries = ArrayAt(Required(l, at, "lorries"), At(at, "lorries"));
        LevelData::Lane lane;
        for (std::size_t j = 0; j < lorries.size(); ++j) {
            const std::string lat = At(At(at, "lorries"), j);
            const json& lorry = ObjectAt(lorries[j], lat);
            OnlyKeys(lorry, lat, {"pos"});
            lane.lorries.push_back(Vector3(Required(lorry, lat, "pos"), At(lat, "pos")));
        }
        level.lanes.push_back(lane);
    }
    if (level.lanes.empty()) Refuse("/lanes", "needs at least one lane");
    if (level.lanes[0].lorries.empty()) Refuse("/lanes/0/lorries", "the first lane needs a lorry");

    if (auto it = root.find("buyLorries"); it != root.end()) {
        const json& buys = ArrayAt(*it, "/buyLorries");
        for (std::size_t i = 0; i < buys.size(); ++i) {
            const std::string at = At("/buyLorries", i);
            const json& bl = ObjectAt(buys[i], at);
            OnlyKeys(bl, at, {"pos", "price"});
            const json& price = Required(bl, at, "price");
            if (!price.is_number_integer() || price.get<long long>() < 0 ||
                price.get<long long>() > std::numeric_limits<int>::max()) {
                Refuse(At(at, "price"), "must be a whole number, 0 or more");
            }
            level.buyLorries.push_back({Vector3(Required(bl, at, "pos"), At(at, "pos")), price.get<int>()});
        }
    }
    return level;
}

// The standard board the cameras frame; a level outside it still loads.
void WarnOffBoard(const LevelData& level) {
    auto warn = [&](const std::string& pointer, const std::string& what) {
        engine::Log::Warning("Level file \"" + level.file + "\" at \"" + pointer + "\": " + what);
    };
    for (std::size_t i = 0; i < level.bricks.size(); ++i) {
        const auto& b = level.bricks[i];
        if (b.pos.x < -5 || b.pos.x > 5 || b.pos.z < -3 || b.pos.z > 5 || b.pos.y + b.size.y / 2 > 3) {
            warn(At(At("/bricks", i), "pos"), "brick lies outside the board (x -5..5, z -3..5, up to 3 high)");
        }
    }
    for (std::size_t k = 0; k < level.lanes.size(); ++k) {
        const float laneZ = -6.0f - 3.0f * static_cast<float>(k);
        for (std::size_t j = 0; j < level.lanes[k].lorries.size(); ++j) {
            const glm::vec3 p = level.lanes[k].lorries[j];
            if (std::abs(p.z - laneZ) > 1e-3f || p.x < -6 || p.x > 4) {
                warn(At(At(At("/lanes", k), "lorries"), j) + "/pos",
                     "lorry is off its lane (z " + std::to_string(static_cast<int>(laneZ)) + ", x -6..4)");
            }
        }
    }
}

}  // namespace

std::optional<glm::vec4> ParseLevelColor(const std::string& text) {
    static const std::pair<const char*, glm::vec4> palette[] = {
        {"red", {0.90f, 0.22f, 0.21f, 1.0f}},   {"orange", {0.98f, 0.55f, 0.15f, 1.0f}},
        {"yellow", {0.99f, 0.85f, 0.20f, 1.0f}}, {"green", {0.30f, 0.75f, 0.31f, 1.0f}},
        {"cyan", {0.20f, 0.80f, 0.85f, 1.0f}},   {"blue", {0.20f, 0.42f, 0.90f, 1.0f}},
        {"purple", {0.58f, 0.32f, 0.80f, 1.0f}}, {"pink", {0.96f, 0.50f, 0.72f, 1.0f}},
    };
    for (const auto& [name, color] : palette) {
        if (text == name) return color;
    }
    if (text.size() == 7 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        auto channel = [&](int i) { return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
        return glm::vec4(channel(0), channel(1), channel(2), 1.0f);
    }
    return std::nullopt;
}

std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        engine::Log::Error("Level file \"" + file + "\" refused at \"\": not JSON (" + e.what() + ")");
        return std::nullopt;
    }
    try {
        LevelData level = Check(root, file);
        WarnOffBoard(level);
        return level;
    } catch (const Refusal& r) {
        engine::Log::Error("Level file \"" + file + "\" refused at \"" + r.pointer + "\": " + r.problem);
        return std::nullopt;
    }
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Level file \"" + path.filename().string() + "\" refused: it cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevel(text.str(), path.filename().string());
}

std::vector<LevelData> LoadLevelFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) engine::Log::Error("Level folder \"" + folder.string() + "\" cannot be read: " + ec.message());
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    std::vector<LevelData> levels;
    for (const auto& f : files) {
        if (auto level = LoadLevelFile(f)) levels.push_back(std::move(*level));
    }
    return levels;
}

}  // namespace content
