#include "content/templates/BrickStuds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace content {
namespace {

constexpr int kMaskBits = 64;

bool Shown(StudMask shown, int index) { return index >= kMaskBits || (shown >> index & 1u) != 0; }

// The stud's centre on the top face, in the brick's local space.
glm::vec2 StudCentre(const glm::vec3& size, const StudGrid& grid, int i, int j) {
    return {-size.x * 0.5f + (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(grid.x),
            -size.z * 0.5f + (static_cast<float>(j) + 0.5f) * size.z / static_cast<float>(grid.z)};
}

// Appends the studs to the box's own vertices and triangles: a ring of quads with smooth normals (the seam
// vertex doubled for the texture), then the flat cap as a fan. Front faces wind as the engine's meshes do.
void AddStuds(engine::Mesh& mesh, const glm::vec3& size, const StudGrid& grid, StudMask shown, int segments) {
    std::vector<glm::vec3> positions = mesh.positions();
    std::vector<glm::vec3> normals = mesh.normals();
    std::vector<glm::vec2> uvs = mesh.uvs();
    std::vector<std::uint32_t> indices = mesh.indices();
    const auto vertex = [&](const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    };
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing) {
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    const glm::vec3 up(0, 1, 0);
    const float y0 = size.y * 0.5f, y1 = y0 + grid.height, r = grid.radius;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < grid.x; ++i) {
        for (int j = 0; j < grid.z; ++j) {
            if (!Shown(shown, i * grid.z + j)) continue;
            const glm::vec2 c = StudCentre(size, grid, i, j);
            std::vector<std::uint32_t> bottom, top, rim;
            for (int s = 0; s <= segments; ++s) {
                const float a = step * static_cast<float>(s % segments);
                const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                bottom.push_back(vertex({c.x + r * out.x, y0, c.y + r * out.z}, out, {u, 0}));
                top.push_back(vertex({c.x + r * out.x, y1, c.y + r * out.z}, out, {u, 1}));
                rim.push_back(vertex({c.x + r * out.x, y1, c.y + r * out.z}, up, {0.5f + 0.5f * out.x, 0.5f + 0.5f * out.z}));
            }
            for (int s = 0; s < segments; ++s) {
                const float a = step * (static_cast<float>(s) + 0.5f);
                const glm::vec3 facing(std::cos(a), 0.0f, std::sin(a));
                triangle(bottom[s], bottom[s + 1], top[s + 1], facing);
                triangle(bottom[s], top[s + 1], top[s], facing);
            }
            const std::uint32_t centre = vertex({c.x, y1, c.y}, up, {0.5f, 0.5f});
            for (int s = 0; s < segments; ++s) triangle(centre, rim[s], rim[s + 1], up);
        }
    }
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetUvs(std::move(uvs));
    mesh.SetIndices(std::move(indices));
}

// The depth of the cut along a brick's edges: rounded to the eye, never more than a tenth of its thinnest side.
float Bevel(const glm::vec3& size) { return std::min(0.05f, 0.1f * std::min({size.x, size.y, size.z})); }

enum class Edges { Plain, TopBevelled, Bevelled };

std::shared_ptr<engine::Mesh> BuildMesh(const glm::vec3& size, const StudGrid& grid, StudMask shown, int segments,
                                        Edges edges) {
    auto mesh = edges == Edges::Bevelled      ? engine::Mesh::BevelledBox(size, Bevel(size))
                : edges == Edges::TopBevelled ? engine::Mesh::TopBevelledBox(size, Bevel(size))
                                              : engine::Mesh::Box(size);
    mesh->SetName("StuddedBrick");
    AddStuds(*mesh, size, grid, shown, std::max(segments, 3));
    return mesh;
}

// One plain box per size throws every brick's shadow: bricks of a size share the shadow pass's draw.
std::shared_ptr<engine::Mesh> ShadowBox(const glm::vec3& size) {
    static std::map<std::array<float, 3>, std::weak_ptr<engine::Mesh>> boxes;
    auto& slot = boxes[{size.x, size.y, size.z}];
    auto box = slot.lock();
    if (!box) {
        box = engine::Mesh::Box(size);
        slot = box;
    }
    return box;
}

bool Inside(const engine::OrientedBox& box, const glm::vec3& p) {
    constexpr float kSlack = 1e-3f;
    const glm::vec3 d = p - box.center;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(glm::dot(d, box.axes[k])) > box.halfExtents[k] + kSlack) return false;
    }
    return true;
}

}  // namespace

StudMask AllStuds(const StudGrid& grid) {
    const int n = std::min(grid.count(), kMaskBits);
    return n >= kMaskBits ? ~StudMask{0} : (StudMask{1} << n) - 1;
}

std::shared_ptr<engine::Mesh> StuddedBrickMesh(const glm::vec3& size, const StudGrid& grid, StudMask shown,
                                               int segments) {
    // A brick with nothing shown on top lies under others, in a pile of perhaps thousands where only its top
    // rim shows: its side edges stay square.
    const bool covered = (shown & AllStuds(grid)) == 0 && grid.count() <= kMaskBits;
    auto mesh = BuildMesh(size, grid, shown, segments, covered ? Edges::TopBevelled : Edges::Bevelled);
    mesh->SetShadowMesh(ShadowBox(size));
    // Below about a pixel of bevel on the screen the cut edges show nothing: a plain box stands in.
    const float radius = glm::length(mesh->bounds().extents);
    const float bevelPixels = radius / Bevel(size);
    if (covered) {
        mesh->SetLods({{BuildMesh(size, grid, 0, segments, Edges::Plain), bevelPixels}});
        return mesh;
    }
    // Fewer segments where a stud is a few pixels across: 6 keep a stud of 3 pixels' radius within a third of a
    // pixel of its circle (r (1 - cos(pi / n))), 10 one of 7 pixels; the outline that rings a free brick's studs
    // shows a coarse polygon first, so the thresholds stay low. They switch on the whole mesh's screen radius.
    const float perStud = radius / grid.radius;
    std::vector<engine::Mesh::Lod> lods;
    if (6 < segments) lods.push_back({BuildMesh(size, grid, shown, 6, Edges::Plain), std::max(3.0f * perStud, bevelPixels)});
    if (10 < segments) lods.push_back({BuildMesh(size, grid, shown, 10, Edges::Bevelled), 7.0f * perStud});
    mesh->SetLods(std::move(lods));
    return mesh;
}

StudMask UncoveredStuds(const engine::BoxCollider& collider, const StudGrid& grid, engine::LayerMask layers) {
    const glm::vec3 size = collider.size();
    const glm::mat4& world = collider.transform().localToWorldMatrix();
    const auto at = [&](float x, float y, float z) {
        return glm::vec3(world * glm::vec4(collider.center() + glm::vec3(x, y, z), 1.0f));
    };
    // What rests on the top face: the colliders meeting a slab as high as the studs over it.
    const float top = size.y * 0.5f;
    const engine::OrientedBox whole = collider.worldBox();
    engine::OrientedBox slab = whole;
    slab.center = at(0.0f, top + grid.height * 0.5f, 0.0f);
    slab.halfExtents.y = grid.height * 0.5f * whole.halfExtents.y / std::max(top, 1e-6f);
    // Their shapes alone, kept on the stack: a tap that uncovers bricks allocates nothing here, and a level's start,
    // which asks for every brick, reads no collider but this one.
    std::array<engine::OrientedBox, 16> found;
    std::array<const engine::Collider*, found.size()> whose{};
    const int n = engine::PhysicsWorld::Get().OverlapShapesInto(slab, found, whose, layers,
                                                                engine::QueryTriggerInteraction::Ignore);
    std::array<engine::OrientedBox, found.size()> above;
    std::size_t count = 0;
    for (int k = 0; k < n; ++k) {
        if (whose[static_cast<std::size_t>(k)] != &collider) above[count++] = found[static_cast<std::size_t>(k)];
    }
    StudMask shown = AllStuds(grid);
    if (count == 0) return shown;
    for (int i = 0; i < grid.x; ++i) {
        for (int j = 0; j < grid.z; ++j) {
            const int index = i * grid.z + j;
            if (index >= kMaskBits) return shown;
            // Hidden when one box holds the stud's square footprint from just over the face to its top.
            const glm::vec2 c = StudCentre(size, grid, i, j);
            const float r = grid.radius;
            std::array<glm::vec3, 8> corners;
            std::size_t m = 0;
            for (float y : {top + 0.01f, top + grid.height}) {
                for (float dx : {-r, r}) {
                    for (float dz : {-r, r}) corners[m++] = at(c.x + dx, y, c.y + dz);
                }
            }
            const auto holds = [&](const engine::OrientedBox& b) {
                return std::all_of(std::begin(corners), std::end(corners),
                                   [&](const glm::vec3& p) { return Inside(b, p); });
            };
            const bool hidden = std::any_of(above.begin(), above.begin() + static_cast<long>(count), holds);
            if (hidden) shown &= ~(StudMask{1} << index);
        }
    }
    return shown;
}

}  // namespace content
