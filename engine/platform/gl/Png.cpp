#include "engine/platform/gl/Png.h"

#include <stb_image_write.h>

#include <string>

#include "engine/save/OutputFile.h"

namespace engine::gl {

bool WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<unsigned char>& rgba,
              std::string& error) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4) {
        error = "there is no frame to write";
        return false;
    }
    // Encoded in memory and written through the checked writer: a full disk is an error, not an empty file.
    std::string png;
    const auto append = [](void* out, void* bytes, int n) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), static_cast<std::size_t>(n));
    };
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, rgba.data(), size.x * 4)) {
        error = "cannot encode the frame as PNG";
        return false;
    }
    return WriteOutputFile(path, png, error);
}

}  // namespace engine::gl
