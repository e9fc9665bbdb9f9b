/*
 * Builds the scenery around a level out of plain and bevelled boxes: ground, board, one road per
 * lane, and props. The prop helpers bake heights measured from the ground into their meshes, so
 * AddYardLook places them by their foot. Show then turns each mesh and material into an object
 * under one parent. Meshes and materials used several times are made once and shared, so more
 * lanes add objects but no new road meshes.
 */
#include "content/levels/YardLook.h"

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/LevelFile.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Mesh;

std::shared_ptr<engine::Material> Paint(const char* name, const glm::vec4& colour) {
    auto m = std::make_shared<engine::Material>(name, "Standard");
    m->SetColor(colour);
    // Painted ground and wood have no shine.
    m->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    return m;
}

// One object carries one mesh and one material, so anything in two colours, such as the tree,
// takes two calls at the same spot.
void Show(engine::SceneObject& parent, const char* name, const glm::vec3& at, std::shared_ptr<Mesh> mesh,
          std::shared_ptr<engine::Material> paint, bool casts) {
    auto o = parent.CreateChild(name);
    o->transform().SetLocalPosition(at);
    o->AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = o->AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(paint));
    renderer.SetCastsShadows(casts);
}

// The turn applies first, about the part's own vertical axis, and the move second; swapped, a
// turned part would swing round the origin instead of staying at p.
glm::mat4 At(const glm::vec3& p, float turnDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(turnDegrees), glm::vec3(0, 1, 0));
}

// The kerb round a rectangle on the ground (centre, full size), as one mesh.
std::shared_ptr<Mesh> Kerb(const glm::vec2& centre, const glm::vec2& size, float width, float height) {
    // The long bars run past both ends by the kerb's width and fill the corners; the cross bars
    // fit between them.
    const auto along = Mesh::BevelledBox({size.x + 2.0f * width, height, width}, 0.03f);
    const auto across = Mesh::BevelledBox({width, height, size.y}, 0.03f);
    // Half a width beyond the rectangle's edge puts the inner faces exactly on it: for a depth of
    // 9.2 and a width of 0.22, hz is 4.71 and the inner face lies at 4.6.
    const float y = height * 0.5f, hx = (size.x + width) * 0.5f, hz = (size.y + width) * 0.5f;
    return Mesh::Combine({{along, At({centre.x, y, centre.y - hz})},
                          {along, At({centre.x, y, centre.y + hz})},
                          {across, At({centre.x - hx, y, centre.y})},
                          {across, At({centre.x + hx, y, centre.y})}},
                         "Kerb");
}

std::shared_ptr<Mesh> Fence(float fromX, float toX) {
    std::vector<Mesh::Placed> parts;
    const auto post = Mesh::BevelledBox({0.16f, 1.0f, 0.16f}, 0.03f);
    // The small tolerance keeps the last post when repeated adding overshoots toX slightly. From
    // -5 to 5 this gives nine posts.
    for (float x = fromX; x <= toX + 1e-3f; x += 1.25f) parts.push_back({post, At({x, 0.5f, 0.0f})});
    const auto rail = Mesh::BevelledBox({toX - fromX + 0.2f, 0.12f, 0.06f}, 0.02f);
    // The rails sink 0.02 into the posts' -z faces, so they look fixed on and leave no gap.
    for (float y : {0.4f, 0.78f}) parts.push_back({rail, At({(fromX + toX) * 0.5f, y, -0.09f})});
    return Mesh::Combine(parts, "Fence");
}

std::shared_ptr<Mesh> Crate() {
    const auto box = Mesh::BevelledBox(glm::vec3(1.0f), 0.08f);
    // Slightly wider than the box, so the slats stand 0.01 proud and their sides don't flicker
    // against its faces.
    const auto slat = Mesh::BevelledBox({1.02f, 0.14f, 1.02f}, 0.03f);
    return Mesh::Combine({{box, At({0, 0.5f, 0})}, {slat, At({0, 0.25f, 0})}, {slat, At({0, 0.75f, 0})}}, "Crate");
}

std::shared_ptr<Mesh> Trunk() {
    return Mesh::Combine({{Mesh::BevelledBox({0.36f, 1.5f, 0.36f}, 0.06f), At({0, 0.75f, 0})}}, "Trunk");
}

// A rounded crown of three turned, bevelled blocks.
std::shared_ptr<Mesh> Crown() {
    // Its underside is at 1.4, just below the trunk's top at 1.5, so no gap shows between them.
    const auto big = Mesh::BevelledBox({1.7f, 1.4f, 1.7f}, 0.4f);
    const auto small = Mesh::BevelledBox({1.2f, 1.0f, 1.2f}, 0.3f);
    return Mesh::Combine({{big, At({0, 2.1f, 0}, 45.0f)},
                          {small, At({0.35f, 2.85f, 0.2f}, 20.0f)},
                          {small, At({-0.45f, 2.6f, -0.3f}, 65.0f)}},
                         "Crown");
}

}  // namespace

void AddYardLook(engine::SceneObject& root, std::size_t lanes) {
    auto look = root.CreateChild("Yard");
    // Far enough out that its edges have faded into the sky's haze in every direction the cameras look.
    Show(*look, "Ground", {0.0f, -0.1f, 10.0f}, Mesh::Box({700.0f, 0.2f, 700.0f}),
         Paint("Grass", {0.55f, 0.76f, 0.45f, 1.0f}), false);
    const glm::vec2 yardCentre(0.0f, 1.0f), yardSize(11.4f, 9.2f);
    // The flat layers' tops step up so that no two share a plane and flicker: ground 0, board
    // 0.01, road 0.02, markings 0.04. Keep the steps when changing a height or thickness.
    Show(*look, "Board", {yardCentre.x, -0.09f, yardCentre.y}, Mesh::BevelledBox({yardSize.x, 0.2f, yardSize.y}, 0.08f),
         Paint("Yard", {0.93f, 0.88f, 0.78f, 1.0f}), false);
    const auto concrete = Paint("Kerb", {0.74f, 0.73f, 0.70f, 1.0f});
    Show(*look, "YardKerb", {0.0f, 0.0f, 0.0f}, Kerb(yardCentre, yardSize, 0.22f, 0.14f), concrete, true);

    const auto road = Paint("Road", {0.40f, 0.42f, 0.46f, 1.0f});
    const auto paint = Paint("Marking", {0.77f, 0.77f, 0.75f, 1.0f});
    const float roadLength = 60.0f, roadWidth = 2.4f;
    const auto roadMesh = Mesh::Box({roadLength, 0.2f, roadWidth});
    const auto roadKerb = Mesh::BevelledBox({roadLength, 0.1f, 0.18f}, 0.03f);
    std::vector<Mesh::Placed> dashes;
    const auto dash = Mesh::Box({1.0f, 0.02f, 0.12f});
    // Dashes of 1.0 every 2.2 leave gaps of 1.2. The first spans -29.5 to -28.5 and the last ends
    // at 28.7, so none hangs over the road's ends at 30.
    for (float x = -roadLength * 0.5f + 1.0f; x < roadLength * 0.5f; x += 2.2f)
        dashes.push_back({dash, At({x, 0.0f, 0.0f})});
    const auto dashMesh = Mesh::Combine(dashes, "LaneMarking");
    for (std::size_t k = 0; k < lanes; ++k) {
        const float z = LaneZ(k);
        Show(*look, "Road", {0.0f, -0.08f, z}, roadMesh, road, false);
        // Painted on the lane's far side, clear of the middle where the lorries stand.
        Show(*look, "Marking", {0.0f, 0.03f, z + roadWidth * 0.5f - 0.3f}, dashMesh, paint, false);
        for (float side : {-1.0f, 1.0f}) {
            // Half the kerb's 0.18 width beyond the road's edge, so its inner face meets the
            // asphalt at 1.2 from the lane's middle.
            Show(*look, "RoadKerb", {0.0f, 0.05f, z + side * (roadWidth * 0.5f + 0.09f)}, roadKerb, concrete, true);
        }
    }

    // Props, behind and beside the board: never under a brick, a lorry or a flight.
    const float back = yardCentre.y + yardSize.y * 0.5f + 0.9f;
    Show(*look, "Fence", {0.0f, 0.0f, back}, Fence(-5.0f, 5.0f), Paint("Fence", {0.95f, 0.93f, 0.88f, 1.0f}), true);
    const auto wood = Paint("Crate", {0.76f, 0.55f, 0.32f, 1.0f});
    const auto crate = Crate();
    const float left = yardCentre.x - yardSize.x * 0.5f - 1.4f;
    Show(*look, "Crate", {left, 0.0f, 3.6f}, crate, wood, true);
    Show(*look, "Crate", {left - 1.15f, 0.0f, 3.9f}, crate, wood, true);
    // Stands on the two below: its base is at their height of 1.0, and its x, from -8.1 to -7.1,
    // bridges the gap between them at -7.75 to -7.6.
    Show(*look, "Crate", {left - 0.5f, 1.0f, 3.75f}, crate, wood, true);
    // Far enough out for the crown as well as the trunk: the big block, turned 45 degrees, reaches
    // about 1.2 from the trunk's middle at 7.5, still outside the yard kerb's outer edge at 5.92.
    const float right = yardCentre.x + yardSize.x * 0.5f + 1.8f;
    Show(*look, "Trunk", {right, 0.0f, 4.2f}, Trunk(), Paint("Bark", {0.45f, 0.31f, 0.20f, 1.0f}), true);
    Show(*look, "Crown", {right, 0.0f, 4.2f}, Crown(), Paint("Leaves", {0.30f, 0.58f, 0.28f, 1.0f}), true);
}

}  // namespace content
