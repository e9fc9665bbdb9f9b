/*
 * Keeps images in one process-wide map by name; registering a name again replaces the image that
 * earlier Find pointers refer to.
 */
#include "engine/render/TextureLibrary.h"

#include <map>

#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

// The transparent std::less<> lets Find search by string_view without building a string.
std::map<std::string, TextureImage, std::less<>>& Images() {
    static ProcessWide<std::map<std::string, TextureImage, std::less<>>> images;
    return *images;
}

}  // namespace

void TextureLibrary::Register(std::string name, TextureImage image) { Images()[std::move(name)] = std::move(image); }

const TextureImage* TextureLibrary::Find(std::string_view name) {
    auto& images = Images();
    auto it = images.find(name);
    return it == images.end() ? nullptr : &it->second;
}

}  // namespace engine
