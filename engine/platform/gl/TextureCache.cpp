/*
 * Turns texture names into GL textures and keeps each result until the cache is destroyed. Get
 * tries the last name, then the map, then Load, which asks TextureLibrary before looking for image
 * files. A failed name is stored with the shared white texture, so it is neither searched for nor
 * logged again.
 */
#include "engine/platform/gl/TextureCache.h"

#include <filesystem>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

namespace engine::gl {
namespace {

GLuint Upload(int w, int h, const unsigned char* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter on a texture without its mip levels would make it incomplete, so the filter
    // follows the flag.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, false);
}

TextureCache::~TextureCache() {
    for (auto& [_, t] : byName_) {
        // Failed names share white_, which is deleted once, after the loop.
        if (t != white_) glDeleteTextures(1, &t);
    }
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    // Most renderers of a frame share one texture name: skip the map for a run of the same one.
    if (name == lastName_) return lastTexture_;
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) it = byName_.emplace(std::string(name), Load(std::string(name))).first;
    lastName_ = name;
    lastTexture_ = it->second;
    return it->second;
}

GLuint TextureCache::Load(const std::string& name) {
    if (const TextureImage* made = TextureLibrary::Find(name)) return Upload(made->width, made->height, made->rgba.data(), true);
    namespace fs = std::filesystem;
    for (const fs::path& dir : {fs::path("."), fs::path("textures")}) {
        // For "wood" the order is ./wood, ./wood.png, textures/wood, textures/wood.png. A file
        // that cannot be decoded moves on to the next candidate.
        for (const fs::path& candidate : {dir / name, dir / (name + ".png")}) {
            std::error_code ec;
            if (!fs::is_regular_file(candidate, ec)) continue;
            int w = 0, h = 0, channels = 0;
            // The 4 makes stb_image deliver RGBA whatever the file holds, as Upload expects.
            unsigned char* pixels = stbi_load(candidate.string().c_str(), &w, &h, &channels, 4);
            if (!pixels) continue;
            const GLuint t = Upload(w, h, pixels, true);
            stbi_image_free(pixels);
            return t;
        }
    }
    Log::Warning("No image file for the texture '" + name + "'; it is drawn white");
    return white_;
}

}  // namespace engine::gl
