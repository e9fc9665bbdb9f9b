#include "content/DataDir.h"

#include <cstdlib>
#include <system_error>


namespace content {
namespace fs = std::filesystem;
namespace {

// The override (empty: none), else beside the executable (empty: its path is unknown).
fs::path FindDataDir(const fs::path& overrideDir, const fs::path& executable) {
    if (!overrideDir.empty()) return overrideDir;
    if (executable.empty()) return fs::path(BRICKHAUL_CONTENT_DIR);
    return (executable.parent_path().parent_path() / "share" / "brickhaul").lexically_normal();
}

}  // namespace

fs::path DataDir() {
    // Read once: the answer cannot change while the game runs.
    static const fs::path dir = [] {
        const char* env = std::getenv("BRICKHAUL_DATA_DIR");
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return FindDataDir(env ? fs::path(env) : fs::path(), ec ? fs::path() : exe);
    }();
    return dir;
}

}  // namespace content
