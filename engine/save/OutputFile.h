#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What the tools write (an exported level, a screenshot): either the whole of it is on storage, every byte
// written and the file closed without an error, or false with `error` saying why and no partial file left
// behind (a regular file that was being written is removed; a device such as /dev/full is left alone).
bool WriteOutputFile(const std::filesystem::path& path, std::string_view data, std::string& error);

// Removes `path` when it is a regular file: what a write that failed part way left of it.
void RemovePartialFile(const std::filesystem::path& path);

}  // namespace engine
