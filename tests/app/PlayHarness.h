#pragma once
// Runs the brickhaul binary (BRICKHAUL_BIN, set by ctest) as a child and reads the PNGs it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

namespace play_harness {

namespace fs = std::filesystem;

constexpr int kNoDisplay = 3;

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Runs the binary as a script on a machine without a display would: DISPLAY and WAYLAND_DISPLAY unset.
inline RunResult Brickhaul(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=offscreen") {
    const char* bin = std::getenv("BRICKHAUL_BIN");
    if (!bin) return {};
    static int runs = 0;
    const std::string stem = "brickhaul_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++);
    const fs::path outFile = fs::temp_directory_path() / (stem + ".out");
    const fs::path errFile = fs::temp_directory_path() / (stem + ".err");
    // Under the sanitizers the child still stops at any memory error, but leak checking is off: Mesa's
    // software GL driver leaks a little when it is unloaded, from frames that can no longer be named.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env +
                            " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 60 '" + bin + "' " + args +
                            " >'" + outFile.string() + "' 2>'" + errFile.string() + "' </dev/null";
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(outFile);
    r.err = ReadAll(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return r;
}

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // x from the left, y from the top.
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

inline Png Load(const fs::path& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4);
    if (!data) return png;
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

}  // namespace play_harness
