#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

// Writes RGBA8 rows (top row first) as a PNG file. False with `error` set when the file cannot be written.
bool WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<unsigned char>& rgba,
              std::string& error);

}  // namespace engine::gl
