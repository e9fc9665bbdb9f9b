/*
 * Puts a test's level, save and script into a temporary folder, runs the game's executable on them
 * through a shell and turns what it prints into values a test can check. RunSim and RunShippedSim
 * go through RunSimOn, which writes the script and parses the output line by line as JSON;
 * RunLevels and RunDemo go straight to RunGame and keep plain text. The save file stays in the
 * folder between runs, so two runs on one Scratch share their progress, while script and standard
 * error files get a new number each time.
 */
#include "e2e/SimRun.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Inside single quotes the shell expands nothing. A quote in the word closes the string, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'. An empty word becomes '' and still
// counts as an argument.
std::string Quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// Replaces what the file held. A path that cannot be opened ends in the throw as well, because a
// stream that failed to open stays failed through the write.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json Array3(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

}  // namespace

Scratch::Scratch() {
    // mkdtemp overwrites the six X in place with the name it chose, so it needs a writable string,
    // and the folder's path is known only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "brickhaul-e2e-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
    std::filesystem::create_directories(levels());
}

Scratch::~Scratch() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void Scratch::WriteLevel(const std::string& file, const json& level) const { WriteLevelText(file, level.dump(2)); }

void Scratch::WriteLevelText(const std::string& file, const std::string& text) const {
    WriteFile(levels() / file, text);
}

void Scratch::WriteSave(int level, int coins) const {
    // The record sits two levels down, under "SaveData100" and then "value", the same path that
    // ReadSave follows.
    const json record = {{"SaveData100", {{"__type", "SaveData100,Game"}, {"value", {{"level", level}, {"coins", coins}}}}}};
    WriteFile(save(), record.dump(2));
}

json Scratch::ReadSave() const {
    // Null means that no save was written. A file that is there but does not parse, or lacks
    // either key, throws instead.
    if (!std::filesystem::exists(save())) return nullptr;
    const json file = json::parse(ReadFile(save()));
    return file.at("SaveData100").at("value");
}

std::vector<json> SimResult::States() const {
    std::vector<json> out;
    // States are recognised by their "frame" key alone, so answers of other kinds are passed over.
    for (const auto& line : lines) {
        if (line.contains("frame")) out.push_back(line);
    }
    return out;
}

std::vector<std::string> SimResult::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.contains("error")) out.push_back(line["error"].get<std::string>());
    }
    return out;
}

std::vector<json> SimResult::Log() const {
    std::vector<json> out;
    for (const auto& line : lines) {
        if (line.contains("log")) {
            for (const auto& entry : line["log"]) out.push_back(entry);
        }
    }
    return out;
}

std::string SimResult::Explain() const {
    std::string out = "exit code " + std::to_string(exitCode);
    for (const auto& e : Errors()) out += "\nerror: " + e;
    if (!stderrText.empty()) out += "\nstandard error: " + stderrText;
    return out;
}

namespace {

// Runs the game's binary with `words` (quoted here), its standard error into a file of the scratch folder.
RunOutput RunGame(const Scratch& scratch, const std::vector<std::string>& words,
                  const std::vector<std::string>& wrapper = {}) {
    RunOutput result;
    // An unset or empty variable fails the test without throwing: the caller gets exit code -1 and
    // empty output.
    const char* bin = std::getenv("BRICKHAUL_BIN");
    if (!bin || !*bin) {
        ADD_FAILURE() << "BRICKHAUL_BIN does not name the game's executable";
        return result;
    }
    // Counted across the whole process, so a second run on the same Scratch does not overwrite the
    // first one's standard error.
    static int runs = 0;
    const std::string tag = std::to_string(++runs);
    const auto stderrPath = scratch.dir() / ("stderr-" + tag + ".txt");
    std::string command;
    // The wrapper's words come first, which makes the game and its arguments the wrapper's own
    // arguments: 'wrapper' 'game' 'sim' and so on, ending in 2>'.../stderr-1.txt'.
    for (const auto& w : wrapper) {
        command += Quoted(w);
        command += ' ';
    }
    command += Quoted(bin);
    // Appended piece by piece: g++ 12 at -O3 warns falsely about " " + std::string.
    for (const auto& w : words) {
        command += ' ';
        command += Quoted(w);
    }
    command += " 2>";
    command += Quoted(stderrPath.string());

    FILE* out = ::popen(command.c_str(), "r");
    if (!out) {
        ADD_FAILURE() << "cannot run " << command;
        return result;
    }
    char buffer[65536];
    // The pipe is drained to its end before pclose waits; a game with more to print than the pipe
    // holds would otherwise be stuck writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) result.out.append(buffer, n);
    const int status = ::pclose(out);
    // An end other than a normal exit gives -1, the same value as a run that never started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(stderrPath);
    return result;
}

}  // namespace

namespace {

// Runs sim on the script with `levels` (a folder, or none for the shipped levels) and the scratch save.
SimResult RunSimOn(const Scratch& scratch, const std::string& script, const std::optional<std::string>& levels,
                   const std::vector<std::string>& args, const std::vector<std::string>& wrapper) {
    static int scripts = 0;
    const auto scriptPath = scratch.dir() / ("script-" + std::to_string(++scripts) + ".txt");
    WriteFile(scriptPath, script);
    std::vector<std::string> words = {"sim"};
    // Without a folder the option is left out altogether, and the game picks its own levels.
    if (levels) words.insert(words.end(), {"--levels", *levels});
    words.insert(words.end(), {"--save", scratch.save().string(), "--script", scriptPath.string()});
    words.insert(words.end(), args.begin(), args.end());
    const RunOutput run = RunGame(scratch, words, wrapper);

    SimResult result;
    result.exitCode = run.exitCode;
    result.stderrText = run.err;
    std::istringstream lines(run.out);
    // Blank lines are dropped. A line that does not parse fails the test but is skipped, so the
    // later ones are still collected and the indexes in `lines` count only parsed lines.
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        try {
            result.lines.push_back(json::parse(line));
        } catch (const json::exception&) {
            ADD_FAILURE() << "the sim printed a line that is not JSON: " << line;
        }
    }
    return result;
}

}  // namespace

SimResult RunSim(const Scratch& scratch, const std::string& script, const std::vector<std::string>& args,
                 const std::vector<std::string>& wrapper) {
    return RunSimOn(scratch, script, scratch.levels().string(), args, wrapper);
}

SimResult RunShippedSim(const Scratch& scratch, const std::string& script, const std::vector<std::string>& args) {
    return RunSimOn(scratch, script, std::nullopt, args, {});
}

RunOutput RunLevels(const Scratch& scratch, const std::vector<std::string>& args) {
    std::vector<std::string> words = {"levels"};
    words.insert(words.end(), args.begin(), args.end());
    return RunGame(scratch, words);
}

RunOutput RunDemo(const Scratch& scratch, const std::vector<std::string>& args) {
    std::vector<std::string> words = {"demo", "--levels", scratch.levels().string(), "--save", scratch.save().string()};
    words.insert(words.end(), args.begin(), args.end());
    return RunGame(scratch, words);
}

std::string StatePerFrame(int frames) {
    std::string out;
    // Two frames give "frames 1", "state", "frames 1", "state"; zero or fewer give an empty
    // script.
    for (int i = 0; i < frames; ++i) out += "frames 1\nstate\n";
    return out;
}

json BrickEntry(const std::string& id, const std::string& color, glm::vec3 pos, glm::vec3 size) {
    return {{"id", id}, {"color", color}, {"size", Array3(size)}, {"pos", Array3(pos)}};
}

json LaneEntry(const std::vector<glm::vec3>& lorries) {
    json list = json::array();
    for (const auto& at : lorries) list.push_back({{"pos", Array3(at)}});
    return {{"lorries", list}};
}

json LevelEntry(const json& bricks, const json& lanes, const json& buyLorries) {
    json level = {{"bricks", bricks}, {"lanes", lanes}};
    // With nothing to buy the key is absent, not an empty array.
    if (!buyLorries.empty()) level["buyLorries"] = buyLorries;
    return level;
}

// The result refers into `state`, which must outlive it. With no null to return by reference, an
// unknown id throws and names the frame.
const json& BrickIn(const json& state, const std::string& id) {
    for (const auto& b : state.at("bricks")) {
        if (b.at("id") == id) return b;
    }
    throw std::out_of_range("no brick '" + id + "' in the state at frame " + state.at("frame").dump());
}

// Returns a copy, which leaves room for null. Lanes are searched before the departed lorries.
json LorryIn(const json& state, const std::string& id) {
    for (const auto& lane : state.at("lanes")) {
        for (const auto& lorry : lane.at("lorries")) {
            if (lorry.at("id") == id) return lorry;
        }
    }
    for (const auto& lorry : state.at("departed")) {
        if (lorry.at("id") == id) return lorry;
    }
    return nullptr;
}

// `lane` counts from 0, and one past the last lane throws.
std::vector<std::string> LorryIds(const json& state, std::size_t lane) {
    std::vector<std::string> ids;
    for (const auto& lorry : state.at("lanes").at(lane).at("lorries")) ids.push_back(lorry.at("id"));
    return ids;
}

std::vector<std::vector<std::string>> LayersOf(const json& lorry) {
    std::vector<std::vector<std::string>> out;
    for (const auto& layer : lorry.at("layers")) out.push_back(layer.get<std::vector<std::string>>());
    return out;
}

glm::vec3 Vec3(const json& v) { return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()}; }

// The first element of that name wins. One that is shown with an empty text cannot be told from
// one that is absent.
std::string UiText(const json& state, const std::string& name) {
    for (const auto& t : state.at("ui")) {
        if (t.at("name") == name) return t.at("text");
    }
    return "";
}

}  // namespace e2e
