#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RGBA pixels, row by row from the bottom.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Textures that content makes in code, found by the name a material gives as its main texture. A renderer
// looks here before it looks for an image file of that name.
class TextureLibrary {
public:
    static void Register(std::string name, TextureImage image);
    // Nothing when no texture of that name has been registered.
    static const TextureImage* Find(std::string_view name);
};

}  // namespace engine
