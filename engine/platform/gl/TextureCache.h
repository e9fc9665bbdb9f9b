#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/gl/Gl.h"

namespace engine::gl {

// Textures by a material's main texture name. A name is read as an image file (as given, or with ".png",
// from the working folder or its textures/ folder); a name that finds no file is drawn white and reported
// once.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint white() const { return white_; }
    GLuint Get(std::string_view name);

private:
    GLuint Load(const std::string& name);

    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> byName_;
    std::string lastName_;
    GLuint lastTexture_ = 0;
};

}  // namespace engine::gl
