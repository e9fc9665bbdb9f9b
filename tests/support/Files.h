/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged, and lists folders.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace testing_support {

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    // The temporary stream closes at the semicolon, so a ReadFile straight after sees the text.
    std::ofstream(p, std::ios::binary) << text;
}

// The names of the files in a folder.
inline std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // Subfolders are named too, but not entered.
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace testing_support
