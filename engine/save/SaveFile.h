#pragma once
#include <cstddef>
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
    Refused,      // the path holds no regular file (a folder, FIFO, device, socket, or a loop of links);
                  // nothing is read or written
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
// through to the file it points to; the link stays. Anything else at the path (a folder, FIFO, device, socket,
// a loop of links) is refused: it is never opened, so it cannot hang or flood the game, and never replaced.
//
// One process at a time: the handle holds an advisory lock (flock) on "<file>.lock" beside the file, from
// its creation (or, when the folder does not exist yet, from the first Write) until it is destroyed. A handle
// that cannot take the lock (another process holds it, or the lock file cannot be opened for writing) loads as
// usual but never writes (lockedOut(), lockProblem()). Whoever takes the lock removes the temporary files that
// an interrupted write of an earlier process left behind.
//
// Limits: a file larger than MaxBytes, nested deeper than MaxDepth or holding a key twice in one object is
// damaged and is refused before anything is built from it; problem texts quote at most an excerpt of the bad
// input. Nothing here throws on a bad file, nor when reading it runs out of memory: the status and the problem
// text say what went wrong, and the handle stays usable.
class SaveFile {
public:
    explicit SaveFile(std::string name);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Arrays and objects inside one another, the outer object counted: a save needs a handful.
    static constexpr int MaxDepth = 64;
    // The largest save read: a real one is a few hundred bytes.
    static constexpr std::size_t MaxBytes = 1024 * 1024;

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
    // Another instance of the program that this one's file lock cannot see (another tab of the browser) holds
    // the save: every handle made from now on is locked out, as beside a second process. `holder` names it
    // in lockProblem(). Empty: no such holder. Process-wide.
    static void SetHeldElsewhere(std::string holder);
    static const std::string& heldElsewhere();
    // The platform's storage under the file system refused the last write (a browser's storage full): the
    // file system holds it, the storage keeps the last good copy. Set and cleared by the platform.
    static void SetStorageRefused(bool refused);
    static bool storageRefused();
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
    // True when the save's lock could not be taken: this handle never writes. lockProblem() says why
    // ("another process holds ...", "cannot open ...").
    bool lockedOut() const { return lockedOut_; }
    // True when the lock was not taken because another process holds it (the usual second window).
    bool lockHeldElsewhere() const { return lockHeldElsewhere_; }
    const std::string& lockProblem() const { return lockProblem_; }
    // False when nothing this handle holds can reach storage: a refused path or name, or no lock.
    bool canWrite() const {
        return !lockedOut_ && status_ != SaveFileStatus::Refused && status_ != SaveFileStatus::InvalidName;
    }
    std::filesystem::path lockPath() const;

    bool HasKey(std::string_view key) const;
    // The stored value, or the default when the key is missing. A stored value that is not a T gives the
    // default and marks the file damaged.
    template <class T>
    T Load(std::string_view key, const T& defaultValue);
    template <class T>
    void Save(std::string_view key, const T& value);
    void DeleteKey(std::string_view key);
    // Stores a key as the file keeps it, {"__type": ..., "value": ...}, for data that arrives in that form.
    void SaveStored(std::string_view key, nlohmann::json stored);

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
    // Refused, with the reason in problem(), when the path holds something other than a regular file.
    bool RefusePathKind();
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
    bool lockHeldElsewhere_ = false;
    std::string lockProblem_;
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
