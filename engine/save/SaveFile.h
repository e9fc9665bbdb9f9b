#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

enum class SaveFileStatus {
    Missing,      // no file yet: every key reads its default
    Loaded,       // read and understood
    Damaged,      // not JSON, nested too deep, not an object of stored values, or a key of the wrong type
                  // (see problem())
    Unreadable,   // there is a file, but it could not be read
    InvalidName,  // the name would leave the data folder, or no data folder is named; nothing is read or written
};

class SaveLock;

// A handle on one save file: a JSON object whose members are the stored keys, each stored as
// {"__type": <type name>, "value": <the value>}. Creating the handle loads the file; Save changes the handle
// only; Write puts the whole handle on storage in one atomic step (a temporary file in the same folder, flushed
// to the disk, then renamed over the old file), so the file on storage is always the old one or the new one.
//
// Where: the configured path when one is set (SetPathOverride, for the app's --save), else <name> in the
// player's data folder, $XDG_DATA_HOME/<folder> or ~/.local/share/<folder>, with the folder named by the
// program (SetFolderName), which Write creates when missing. A save that is a symbolic link is written
// through to the file it points to; the link stays.
//
// One process at a time: the handle holds an advisory lock (flock) on "<file>.lock" beside the file, from
// its creation (or, when the folder does not exist yet, from the first Write) until it is destroyed. A handle
// that finds the lock held by another process loads as usual but never writes (lockedOut()). Whoever takes
// the lock removes the temporary files that an interrupted write of an earlier process left behind.
//
// Limits: a file nested deeper than MaxDepth is damaged and is refused before anything is built from it;
// problem texts quote at most an excerpt of the bad input. Nothing here throws on a bad file: the status and
// the problem text say what went wrong.
class SaveFile {
public:
    explicit SaveFile(std::string name);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Arrays and objects inside one another, the outer object counted: a save needs a handful.
    static constexpr int MaxDepth = 64;

    // Process-wide: the file every handle uses, whatever its name.
    static void SetPathOverride(std::filesystem::path path);
    static void ClearPathOverride();
    static std::optional<std::filesystem::path> pathOverride();
    // The folder in the player's data folder that holds the saves (the program's name). Process-wide.
    static void SetFolderName(std::string name);
    static std::filesystem::path DataFolder();
    // Called with a path on storage once this code has changed what is there (after a Write; after
    // MoveDamagedAside, with both names), so that a platform whose file system does not outlive the page (the
    // browser's) can keep the file in storage that does. Process-wide; empty to stop.
    static void SetStorageObserver(std::function<void(const std::filesystem::path&)> changed);
    // A plain file name: not empty, no path separator, no "..".
    static bool IsValidName(std::string_view name);
    // Reads a save file's text: Loaded with the object in `out`, or Damaged with the reason in `problem`.
    static SaveFileStatus Parse(std::string_view text, nlohmann::json& out, std::string& problem);

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    SaveFileStatus status() const { return status_; }
    bool isDamaged() const { return status_ == SaveFileStatus::Damaged; }
    // What was wrong with the file (loading, or a key read with the wrong type); empty when nothing was.
    const std::string& problem() const { return problem_; }
    // Why the last Write failed; empty after a successful one.
    const std::string& writeError() const { return writeError_; }
    // True when another process holds the save's lock: this handle never writes.
    bool lockedOut() const { return lockedOut_; }
    std::filesystem::path lockPath() const;

    bool HasKey(std::string_view key) const;
    // The stored value, or the default when the key is missing. A stored value that is not a T gives the
    // default and marks the file damaged.
    template <class T>
    T Load(std::string_view key, const T& defaultValue);
    template <class T>
    void Save(std::string_view key, const T& value);
    void DeleteKey(std::string_view key);

    // True when the file on storage now holds this handle's keys; on false the old file is untouched and no
    // temporary file is left.
    bool Write();

    // Moves the file on storage to "<file>.damaged" (or "<file>.damaged.1", ".2", ...: an earlier copy is never
    // overwritten). The handle's keys stay as they are; the next Write makes a fresh file. The new path, or
    // nothing when there was no file to move, the move failed or another process holds the lock (then
    // problem() says why).
    std::optional<std::filesystem::path> MoveDamagedAside();

    const nlohmann::json& contents() const { return contents_; }

    // The name stored in "__type" for a T: its SaveTypeName when it declares one.
    template <class T>
    static std::string TypeNameOf();

private:
    void LoadFromStorage();
    // Takes the lock unless this process has it already; false when another process holds it.
    bool TakeLock();
    void RemoveLeftoverTemporaries() const;
    const nlohmann::json* StoredValue(std::string_view key);
    // A problem with the stored data: the file counts as damaged from then on.
    void NoteProblem(std::string text);
    void AddProblem(std::string text);

    std::string name_;
    std::filesystem::path path_;
    bool inDataFolder_ = true;
    bool lockedOut_ = false;
    std::shared_ptr<SaveLock> lock_;
    SaveFileStatus status_ = SaveFileStatus::Missing;
    std::string problem_;
    std::string writeError_;
    nlohmann::json contents_ = nlohmann::json::object();
};

template <class T>
std::string SaveFile::TypeNameOf() {
    if constexpr (requires { T::SaveTypeName; }) return std::string(T::SaveTypeName);
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_convertible_v<T, std::string_view>) return "string";
    else return "object";
}

template <class T>
T SaveFile::Load(std::string_view key, const T& defaultValue) {
    const nlohmann::json* stored = StoredValue(key);
    if (!stored) return defaultValue;
    try {
        return stored->get<T>();
    } catch (const std::exception& e) {
        NoteProblem("key \"" + std::string(key) + "\": " + e.what());
        return defaultValue;
    }
}

template <class T>
void SaveFile::Save(std::string_view key, const T& value) {
    contents_[std::string(key)] = nlohmann::json{{"__type", TypeNameOf<T>()}, {"value", value}};
}

}  // namespace engine
