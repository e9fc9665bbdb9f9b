#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// Whole-game tests: `brickhaul sim` driven by a script, and the small level files, save files and scripts
// they play with, all in a temporary folder of the test.
namespace e2e {

using nlohmann::json;

// A temporary folder for one test: its level files, its save file and its scripts. Removed afterwards.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path levels() const { return dir_ / "levels"; }
    std::filesystem::path save() const { return dir_ / "savegame.json"; }

    // A level file in levels(): `file` is its name ("01.json"), `level` its contents.
    void WriteLevel(const std::string& file, const json& level) const;
    void WriteLevelText(const std::string& file, const std::string& text) const;
    // A save file holding this record, as the game writes it.
    void WriteSave(int level, int coins) const;
    // The record in the save file on disk ({"level", "coins"}), or null when there is none.
    json ReadSave() const;

private:
    std::filesystem::path dir_;
};

// What one sim run printed: every line of standard output parsed as JSON, and how it ended.
struct SimResult {
    int exitCode = -1;
    std::vector<json> lines;
    std::string stderrText;

    // The `state` objects, in order.
    std::vector<json> States() const;
    // The texts of every {"error": ...} line.
    std::vector<std::string> Errors() const;
    // The lines of every `log` answer, flattened: each {"level", "text"}.
    std::vector<json> Log() const;
    // The errors and standard error, for a failure message.
    std::string Explain() const;
};

// Runs `brickhaul sim --levels <scratch>/levels --save <scratch>/savegame.json --script <script>` plus `args`,
// through the command `wrapper` when one is given (such as setpriv, to run as another user).
SimResult RunSim(const Scratch& scratch, const std::string& script, const std::vector<std::string>& args = {},
                 const std::vector<std::string>& wrapper = {});

// As RunSim, on the shipped levels (the files, then generated ones) instead of the scratch folder's.
SimResult RunShippedSim(const Scratch& scratch, const std::string& script, const std::vector<std::string>& args = {});

// What a run of another command printed, as text.
struct RunOutput {
    int exitCode = -1;
    std::string out;
    std::string err;
};
// Runs `brickhaul levels` with `args` (run from the scratch folder).
RunOutput RunLevels(const Scratch& scratch, const std::vector<std::string>& args);
// Runs `brickhaul demo --levels <scratch>/levels --save <scratch>/savegame.json` plus `args`.
RunOutput RunDemo(const Scratch& scratch, const std::vector<std::string>& args = {});

// Script pieces.
// `state` after each of the next `frames` frames.
std::string StatePerFrame(int frames);

// Level-file pieces. A brick of the standard 1 x 0.5 x 1 size unless told.
json BrickEntry(const std::string& id, const std::string& color, glm::vec3 pos, glm::vec3 size = {1.0f, 0.5f, 1.0f});
json LaneEntry(const std::vector<glm::vec3>& lorries);
json LevelEntry(const json& bricks, const json& lanes, const json& buyLorries = json::array());

// Reading a state.
const json& BrickIn(const json& state, const std::string& id);
// The lorry with this id, in a lane or among the departed; null when there is none.
json LorryIn(const json& state, const std::string& id);
// The ids in a lane's list, in order.
std::vector<std::string> LorryIds(const json& state, std::size_t lane);
// The brick ids on a lorry, layer by layer.
std::vector<std::vector<std::string>> LayersOf(const json& lorry);
glm::vec3 Vec3(const json& v);
// The text of the UI element of this name in a state; empty when none is shown.
std::string UiText(const json& state, const std::string& name);

}  // namespace e2e
