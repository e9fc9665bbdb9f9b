/*
 * Builds a mesh, material or clip the first time it is asked for and hands out the same shared
 * object afterwards. A mesh request turns the brick's size into a stud grid, and a new key sends
 * that grid to StuddedBrickMesh. Because bricks share the results, changing a returned mesh or
 * material changes every brick that uses it.
 */
#include "content/templates/BrickLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/PopClip.h"
#include "engine/anim/ShakeClip.h"
#include "engine/render/TextureLibrary.h"

namespace content {
namespace {

// Rounds to the nearest whole, halves upward: 2.5 gives 3 studs. A length of 0.3 still gives 1,
// since the stud spacing divides by this count.
int StudsAlong(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

constexpr const char* kPlasticTexture = "brick_plastic";

// A faint mottle, as moulded plastic has; a removable brick drops it for a clean, glossy look.
void RegisterPlasticTexture() {
    if (engine::TextureLibrary::Find(kPlasticTexture)) return;
    engine::TextureImage image;
    image.width = image.height = 64;
    image.rgba.resize(64 * 64 * 4);
    // The fixed seed gives the same mottle on every run. It must not be zero, or the xorshift
    // steps below would stay at zero.
    std::uint32_t noise = 0x9E3779B9u;
    for (int i = 0; i < 64 * 64; ++i) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // The top byte modulo 34 is 0 to 33, so shades run from 222 to 255 and just fit a byte.
        const auto shade = static_cast<std::uint8_t>(222 + (noise >> 24) % 34);
        image.rgba[static_cast<std::size_t>(i) * 4 + 0] = shade;
        image.rgba[static_cast<std::size_t>(i) * 4 + 1] = shade;
        image.rgba[static_cast<std::size_t>(i) * 4 + 2] = shade;
        image.rgba[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    engine::TextureLibrary::Register(kPlasticTexture, std::move(image));
}

}  // namespace

StudGrid BrickLooks::StandardStuds(const glm::vec3& size) {
    return {StudsAlong(size.x), StudsAlong(size.z), 0.16f, 0.09f};
}

std::shared_ptr<engine::Mesh> BrickLooks::StandardMesh(const glm::vec3& size, StudMask shown) {
    const StudGrid grid = StandardStuds(size);
    // Bits beyond the grid are cleared before they enter the key: on a 2 x 1 brick the default
    // mask becomes 0b11 and finds the same mesh as an explicit full mask.
    shown &= AllStuds(grid);
    auto& mesh = standard_[{size.x, size.y, size.z, shown}];
    if (!mesh) mesh = StuddedBrickMesh(size, grid, shown);
    return mesh;
}

std::shared_ptr<engine::Mesh> BrickLooks::RemovableMesh(const glm::vec3& size) {
    // Taller studs on a softer body: a free brick stands out from the pile.
    auto& mesh = removable_[KeyOf(size)];
    if (!mesh) {
        const StudGrid grid{StudsAlong(size.x), StudsAlong(size.z), 0.18f, 0.14f};
        mesh = StuddedBrickMesh(size, grid, AllStuds(grid));
    }
    return mesh;
}

std::shared_ptr<engine::Material> BrickLooks::SharedMaterial(const glm::vec4& color) {
    auto& material = materials_[{color.r, color.g, color.b, color.a}];
    if (!material) {
        RegisterPlasticTexture();
        material = std::make_shared<engine::Material>("Brick", "Standard");
        material->SetColor(color);
        material->SetMainTexture(kPlasticTexture);
        material->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
        material->SetFloat("_SpecularHighlights", 0.0f);
    }
    return material;
}

std::shared_ptr<const engine::ProceduralClip> BrickLooks::BlockedClip() {
    // A clear "no": at least 8 pixels either way on a 540-wide phone, on the most crowded shipped board.
    if (!blocked_) blocked_ = std::make_shared<engine::ShakeClip>(glm::vec3(0.3f, 0.0f, 0.0f), 0.4, 14.0);
    return blocked_;
}

std::shared_ptr<const engine::ProceduralClip> BrickLooks::FreeClip() {
    if (!free_) free_ = std::make_shared<engine::PopClip>();
    return free_;
}

}  // namespace content
