/*
 * Saves a frame through stb_image_write, first checking that the buffer holds all of it, so that
 * no read passes its end: a 2 by 3 frame needs 24 bytes.
 */
#include "engine/platform/gl/Png.h"

#include <stb_image_write.h>

namespace engine::gl {

bool WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<unsigned char>& rgba,
              std::string& error) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4) {
        error = "there is no frame to write";
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine::gl
