#include "engine/save/SaveFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/ProcessState.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kFolderName = "brickhaul";

struct Settings {
    std::optional<fs::path> pathOverride;
};

Settings& State() {
    static Settings* st = [] {
        auto* s = new Settings;
        ProcessState::OnReset([s] { *s = Settings{}; });
        return s;
    }();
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

}  // namespace

SaveFile::SaveFile(std::string name) : name_(std::move(name)) {
    if (!IsValidName(name_)) {
        status_ = SaveFileStatus::InvalidName;
        problem_ = "save file name \"" + name_ + "\" is not a plain file name";
        return;
    }
    if (auto configured = State().pathOverride) {
        path_ = *configured;
        inDataFolder_ = false;
    } else {
        path_ = DataFolder() / name_;
    }
    LoadFromStorage();
}

void SaveFile::SetPathOverride(fs::path path) { State().pathOverride = std::move(path); }
void SaveFile::ClearPathOverride() { State().pathOverride.reset(); }
std::optional<fs::path> SaveFile::pathOverride() { return State().pathOverride; }

fs::path SaveFile::DataFolder() {
    // The base directory convention ignores relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / kFolderName;
    }
    return HomeFolder() / ".local" / "share" / kFolderName;
}

bool SaveFile::IsValidName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

void SaveFile::LoadFromStorage() {
    std::error_code ec;
    const fs::file_status st = fs::status(path_, ec);
    if (!fs::exists(st)) {
        status_ = SaveFileStatus::Missing;
        return;
    }
    if (fs::is_directory(st)) {
        status_ = SaveFileStatus::Unreadable;
        problem_ = path_.string() + " is a folder";
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        status_ = SaveFileStatus::Unreadable;
        problem_ = ErrnoText("cannot read " + path_.string(), errno);
        return;
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        status_ = SaveFileStatus::Damaged;
        problem_ = path_.string() + " is not JSON: " + e.what();
        return;
    }
    if (!parsed.is_object()) {
        status_ = SaveFileStatus::Damaged;
        problem_ = path_.string() + " does not hold a JSON object";
        return;
    }
    contents_ = std::move(parsed);
    status_ = SaveFileStatus::Loaded;
}

bool SaveFile::HasKey(std::string_view key) const { return contents_.contains(key); }

void SaveFile::DeleteKey(std::string_view key) { contents_.erase(std::string(key)); }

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
    if (status_ == SaveFileStatus::InvalidName) {
        writeError_ = problem_;
        return false;
    }
    std::string text;
    try {
        text = contents_.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        writeError_ = std::string("cannot encode the save data: ") + e.what();
        return false;
    }

    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    if (inDataFolder_) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            writeError_ = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
    }

    // A name of our own next to the file: the rename then stays inside one file system and is atomic.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder / (path_.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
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
    if (failed.empty() && ::rename(temp.c_str(), path_.c_str()) != 0) fail("cannot replace " + path_.string());
    if (!failed.empty()) {
        ::unlink(temp.c_str());
        writeError_ = ErrnoText(failed, error);
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<fs::path> SaveFile::MoveDamagedAside() {
    if (status_ == SaveFileStatus::InvalidName) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return std::nullopt;
    for (int n = 0; n < 1000; ++n) {
        fs::path target = path_;
        target += n == 0 ? std::string(".damaged") : ".damaged." + std::to_string(n);
        // A hard link never replaces an existing name, so an older damaged copy is safe even from a racing
        // process; file systems without hard links fall back to a checked rename.
        if (::link(path_.c_str(), target.c_str()) == 0) {
            if (::unlink(path_.c_str()) != 0) {
                const int error = errno;
                ::unlink(target.c_str());
                AddProblem(ErrnoText("cannot move " + path_.string() + " aside", error));
                return std::nullopt;
            }
            return target;
        }
        if (errno == EEXIST) continue;
        if (fs::exists(target, ec)) continue;
        if (::rename(path_.c_str(), target.c_str()) == 0) return target;
        AddProblem(ErrnoText("cannot move " + path_.string() + " aside", errno));
        return std::nullopt;
    }
    AddProblem("cannot move " + path_.string() + " aside: too many damaged copies");
    return std::nullopt;
}

}  // namespace engine
