#include "engine/save/SaveFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/ProcessWide.h"
#include "engine/core/InputText.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Settings {
    std::optional<fs::path> pathOverride;
    std::string folderName;
    std::string heldElsewhere;
    bool storageRefused = false;
};

Settings& State() {
    static ProcessWide<Settings> st;
    return *st;
}

std::string ErrnoText(std::string_view what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

// Writes all of `data` to `fd`, riding out short writes and interrupts.
bool WriteAll(int fd, const std::string& data, int& error) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a file system that cannot sync a folder loses nothing by our trying.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const fs::path&)>& StorageObserver() {
    static auto* observer = new std::function<void(const fs::path&)>;
    return *observer;
}

void Stored(const fs::path& path) {
    if (StorageObserver()) StorageObserver()(path);
}

// Where writes to `path` land: the file at the end of its chain of symbolic links (a link that points
// nowhere yet is followed too: the first write makes its target).
fs::path FollowLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

// While a write is on its way, the signals that end a process by default (Ctrl-C, kill, a closed terminal)
// wait: the write finishes, or is abandoned and its temporary file removed, before one is delivered, so that
// neither the process's end nor a handler that cleans up meets a temporary file of ours.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
        held_ = ::sigprocmask(SIG_BLOCK, &ending, &before_) == 0;
    }
    ~SignalsHeld() {
        if (held_) ::sigprocmask(SIG_SETMASK, &before_, nullptr);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
    bool held_ = false;
};

}  // namespace

// The lock of one save file, shared by every handle of this process on that file: flock locks belong to an
// open file, so a second open in the same process would lock itself out.
class SaveLock {
public:
    // The held lock on `path`, or none with `problem` saying why: another process holds it, or the lock file
    // cannot be opened for writing (another user's, a read-only folder). Either way the caller must not write:
    // a lock that cannot be taken protects nobody.
    static std::shared_ptr<SaveLock> Take(const fs::path& path, std::string& problem, bool& heldElsewhere) {
        static auto* held = new std::map<std::string, std::weak_ptr<SaveLock>>;
        problem.clear();
        heldElsewhere = false;
        if (auto existing = (*held)[path.string()].lock()) return existing;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = ErrnoText("cannot open " + path.string() + " for writing", errno);
            return nullptr;
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            heldElsewhere = errno == EWOULDBLOCK;
            problem = heldElsewhere ? "another process holds " + path.string()
                                    : ErrnoText("cannot lock " + path.string(), errno);
            ::close(fd);
            return nullptr;
        }
        auto lock = std::make_shared<SaveLock>(fd);
        (*held)[path.string()] = lock;
        return lock;
    }
    explicit SaveLock(int fd) : fd_(fd) {}
    ~SaveLock() { ::close(fd_); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_;
};

SaveFile::SaveFile(std::string name) : name_(std::move(name)) {
    if (!IsValidName(name_)) {
        status_ = SaveFileStatus::InvalidName;
        problem_ = "save file name \"" + Excerpt(name_) + "\" is not a plain file name";
        return;
    }
    if (auto configured = State().pathOverride) {
        path_ = *configured;
        inDataFolder_ = false;
    } else if (State().folderName.empty()) {
        status_ = SaveFileStatus::InvalidName;
        problem_ = "no data folder is named for the save file \"" + name_ + "\"";
        return;
    } else {
        path_ = DataFolder() / name_;
    }
    try {
        if (RefusePathKind()) return;
        // Before reading, so that a write of the lock's holder is never read half done. A folder that does not
        // exist yet holds no lock to take: the first Write makes it and takes the lock then.
        const fs::path target = FollowLinks(path_);
        std::error_code ec;
        if (fs::is_directory(target.has_parent_path() ? target.parent_path() : fs::path("."), ec)) TakeLock();
        LoadFromStorage();
    } catch (const std::exception& e) {
        // Out of memory, most likely: the handle holds no keys and still writes.
        contents_ = nlohmann::json::object();
        status_ = SaveFileStatus::Unreadable;
        problem_ = "cannot read " + path_.string() + ": " + Excerpt(e.what());
    }
}

SaveFile::~SaveFile() = default;

void SaveFile::SetPathOverride(fs::path path) { State().pathOverride = std::move(path); }
void SaveFile::ClearPathOverride() { State().pathOverride.reset(); }
std::optional<fs::path> SaveFile::pathOverride() { return State().pathOverride; }
void SaveFile::SetFolderName(std::string name) { State().folderName = std::move(name); }
void SaveFile::SetStorageObserver(std::function<void(const fs::path&)> changed) {
    StorageObserver() = std::move(changed);
}

void SaveFile::SetHeldElsewhere(std::string holder) { State().heldElsewhere = std::move(holder); }
const std::string& SaveFile::heldElsewhere() { return State().heldElsewhere; }
void SaveFile::SetStorageRefused(bool refused) { State().storageRefused = refused; }
bool SaveFile::storageRefused() { return State().storageRefused; }

fs::path SaveFile::DataFolder() {
    const std::string& folder = State().folderName;
    // The base directory convention ignores relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / folder;
    }
    return HomeFolder() / ".local" / "share" / folder;
}

SaveFileStatus SaveFile::Parse(std::string_view text, nlohmann::json& out, std::string& problem) {
    if (JsonNestingDepth(text, MaxDepth) > MaxDepth) {
        problem = "is nested more than " + std::to_string(MaxDepth) + " levels deep";
        return SaveFileStatus::Damaged;
    }
    nlohmann::json parsed;
    // The parser keeps the last of two equal keys; a file that says two things about one key is not trusted.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::optional<std::string> twice;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            keysOfOpenObjects.emplace_back();
        } else if (event == Event::object_end && !keysOfOpenObjects.empty()) {
            keysOfOpenObjects.pop_back();
        } else if (event == Event::key && !keysOfOpenObjects.empty() && !twice &&
                   !keysOfOpenObjects.back().insert(value.get<std::string>()).second) {
            twice = value.get<std::string>();
        }
        return true;
    };
    try {
        parsed = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::exception& e) {
        problem = "is not JSON: " + Excerpt(e.what());
        return SaveFileStatus::Damaged;
    }
    if (twice) {
        problem = "holds the key \"" + Excerpt(*twice) + "\" twice in one object";
        return SaveFileStatus::Damaged;
    }
    if (!parsed.is_object()) {
        problem = "does not hold a JSON object";
        return SaveFileStatus::Damaged;
    }
    out = std::move(parsed);
    return SaveFileStatus::Loaded;
}

fs::path SaveFile::lockPath() const {
    fs::path lock = FollowLinks(path_);
    lock += ".lock";
    return lock;
}

bool SaveFile::TakeLock() {
    if (lock_) return true;
    if (!State().heldElsewhere.empty()) {
        lockedOut_ = lockHeldElsewhere_ = true;
        lockProblem_ = State().heldElsewhere + " holds the save";
        return false;
    }
    lock_ = SaveLock::Take(lockPath(), lockProblem_, lockHeldElsewhere_);
    lockedOut_ = !lock_;
    if (lock_) RemoveLeftoverTemporaries();
    return lock_ != nullptr;
}

void SaveFile::RemoveLeftoverTemporaries() const {
    // Only the lock's holder writes, so with the lock ours every temporary file is an interrupted write's.
    const fs::path target = FollowLinks(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(ec)) {
            fs::remove(it->path(), ec);
        }
    }
}

bool SaveFile::IsValidName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

bool SaveFile::RefusePathKind() {
    struct stat st {};
    std::string kind;
    if (::stat(path_.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return false;
        kind = S_ISDIR(st.st_mode)    ? "a folder"
               : S_ISFIFO(st.st_mode) ? "a FIFO"
               : S_ISCHR(st.st_mode)  ? "a character device"
               : S_ISBLK(st.st_mode)  ? "a block device"
               : S_ISSOCK(st.st_mode) ? "a socket"
                                      : "something else";
    } else if (errno == ELOOP) {
        kind = "a loop of symbolic links";
    } else {
        // Nothing there yet (or a link to nothing yet, which the first write makes), or a trouble that reading
        // reports.
        return false;
    }
    status_ = SaveFileStatus::Refused;
    problem_ = path_.string() + " is " + kind + ", not a regular file";
    return true;
}

void SaveFile::LoadFromStorage() {
    // Without blocking: what is opened here was a regular file a moment ago, and a FIFO swapped in since must
    // not hang the game.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            status_ = SaveFileStatus::Missing;
        } else {
            status_ = SaveFileStatus::Unreadable;
            problem_ = ErrnoText("cannot read " + path_.string(), errno);
        }
        return;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status_ = SaveFileStatus::Refused;
        problem_ = path_.string() + " is not a regular file";
        return;
    }
    const std::string tooLarge = path_.string() + " is larger than " + std::to_string(MaxBytes / 1024) + " KiB";
    if (static_cast<std::uintmax_t>(st.st_size) > MaxBytes) {
        status_ = SaveFileStatus::Damaged;
        problem_ = tooLarge;
        return;
    }
    // Read up to one byte past the cap: a file that grew since it was measured is caught too.
    std::string text;
    char chunk[8 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status_ = SaveFileStatus::Unreadable;
            problem_ = ErrnoText("cannot read " + path_.string(), errno);
            return;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > MaxBytes) {
            status_ = SaveFileStatus::Damaged;
            problem_ = tooLarge;
            return;
        }
    }
    std::string why;
    status_ = Parse(text, contents_, why);
    if (status_ != SaveFileStatus::Loaded) problem_ = path_.string() + " " + why;
}

bool SaveFile::HasKey(std::string_view key) const { return contents_.contains(key); }

void SaveFile::DeleteKey(std::string_view key) { contents_.erase(std::string(key)); }

void SaveFile::SaveStored(std::string_view key, nlohmann::json stored) { contents_[std::string(key)] = std::move(stored); }

const nlohmann::json* SaveFile::StoredValue(std::string_view key) {
    const auto it = contents_.find(key);
    if (it == contents_.end()) return nullptr;
    if (!it->is_object() || !it->contains("value")) {
        NoteProblem("key \"" + std::string(key) + "\" is not a stored value");
        return nullptr;
    }
    return &(*it)["value"];
}

void SaveFile::NoteProblem(std::string text) {
    if (status_ == SaveFileStatus::Loaded) status_ = SaveFileStatus::Damaged;
    AddProblem(std::move(text));
}

void SaveFile::AddProblem(std::string text) {
    if (!problem_.empty()) problem_ += "; ";
    problem_ += text;
}

bool SaveFile::Write() {
    writeError_.clear();
    if (status_ == SaveFileStatus::InvalidName || status_ == SaveFileStatus::Refused) {
        writeError_ = problem_;
        return false;
    }
    if (lockedOut_) {
        writeError_ = lockProblem_;
        return false;
    }
    std::string text;
    try {
        text = contents_.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        writeError_ = std::string("cannot encode the save data: ") + e.what();
        return false;
    }

    const fs::path target = FollowLinks(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (inDataFolder_) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            writeError_ = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    if (!TakeLock()) {
        writeError_ = lockProblem_;
        return false;
    }

    const SignalsHeld held;
    // A name of our own next to the file: the rename then stays inside one file system and is atomic.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder / (target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                         std::to_string(attempt));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) {
            writeError_ = ErrnoText("cannot create a file in " + folder.string(), errno);
            return false;
        }
    }

    int error = 0;
    std::string failed;
    auto fail = [&](std::string what) {
        if (!failed.empty()) return;
        error = errno;
        failed = std::move(what);
    };
    if (!WriteAll(fd, text, error)) failed = "cannot write " + temp.string();
    if (failed.empty() && ::fsync(fd) != 0) fail("cannot flush " + temp.string());
    if (::close(fd) != 0) fail("cannot close " + temp.string());
    if (failed.empty() && ::rename(temp.c_str(), target.c_str()) != 0) fail("cannot replace " + target.string());
    if (!failed.empty()) {
        ::unlink(temp.c_str());
        writeError_ = ErrnoText(failed, error);
        return false;
    }
    SyncFolder(folder);
    Stored(target);
    return true;
}

std::optional<fs::path> SaveFile::MoveDamagedAside() {
    if (status_ == SaveFileStatus::InvalidName || status_ == SaveFileStatus::Refused) return std::nullopt;
    if (lockedOut_) {
        AddProblem(lockProblem_);
        return std::nullopt;
    }
    // A linked save moves its target aside: the link stays, and the next write goes through it again.
    const fs::path path = FollowLinks(path_);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    for (int n = 0; n < 1000; ++n) {
        fs::path target = path;
        target += n == 0 ? std::string(".damaged") : ".damaged." + std::to_string(n);
        // A hard link never replaces an existing name, so an older damaged copy is safe even from a racing
        // process; file systems without hard links fall back to a checked rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                const int error = errno;
                ::unlink(target.c_str());
                AddProblem(ErrnoText("cannot move " + path.string() + " aside", error));
                return std::nullopt;
            }
            Stored(target);
            Stored(path);
            return target;
        }
        if (errno == EEXIST) continue;
        if (fs::exists(target, ec)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            Stored(target);
            Stored(path);
            return target;
        }
        AddProblem(ErrnoText("cannot move " + path.string() + " aside", errno));
        return std::nullopt;
    }
    AddProblem("cannot move " + path.string() + " aside: too many damaged copies");
    return std::nullopt;
}

}  // namespace engine
