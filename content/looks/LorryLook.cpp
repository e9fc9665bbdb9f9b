/*
 * Builds the lorry's meshes from boxes and cylinders, moving parts into place before merging them.
 * LorryLookShapes runs Make on its first call and returns the same shapes from then on. Cylinder
 * fills its own vertex arrays, with separate vertices for the caps and the side, so the rim shades
 * as a hard edge.
 */
#include "content/looks/LorryLook.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace content {
namespace {

using engine::Mesh;

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

LorryShapes Make() {
    LorryShapes s;
    // The bed: 3.3 long, 1.5 wide, its top at 0.9; sides 0.14 high, a headboard up to 1.3 behind the cab.
    const auto deck = Mesh::BevelledBox({3.3f, 0.3f, 1.5f}, 0.05f);
    const auto rail = Mesh::BevelledBox({3.3f, 0.14f, 0.06f}, 0.02f);
    const auto tail = Mesh::BevelledBox({0.06f, 0.14f, 1.38f}, 0.02f);
    const auto head = Mesh::BevelledBox({0.08f, 0.4f, 1.5f}, 0.03f);
    s.bed = deck;
    // Offsets are from the deck's centre. Its top is at 0.15 and a rail reaches from 0.22 - 0.07 =
    // 0.15 up to 0.29, so the sides stand right on it. The tail is 1.38 wide to fit between two
    // rails of 0.06 within the deck's 1.5.
    s.bedSides = Mesh::Combine({{rail, At({0, 0.22f, -0.72f})},
                                {rail, At({0, 0.22f, 0.72f})},
                                {tail, At({-1.62f, 0.22f, 0})},
                                {head, At({1.61f, 0.35f, 0})}},
                               "LorryBedSides");
    // Combining a single part bakes its offset into the mesh: the frame runs from x = -1.5 to 2.4,
    // past the deck's front end at 1.65.
    s.chassis = Mesh::Combine({{Mesh::BevelledBox({3.9f, 0.18f, 0.9f}, 0.03f), At({0.45f, 0, 0})}}, "Chassis");
    s.cab = Mesh::BevelledBox({1.1f, 1.2f, 1.5f}, 0.12f);
    // Glass just proud of the cab's faces: a windscreen and a window on each door.
    s.windscreen = Mesh::Box({0.05f, 0.45f, 1.3f});
    // The cab's side is at z = 0.75 and the glass reaches 0.745 + 0.015 = 0.76; flush faces would
    // flicker against each other.
    s.windows = Mesh::Combine({{Mesh::Box({0.5f, 0.32f, 0.03f}), At({0.1f, 0.16f, -0.745f})},
                               {Mesh::Box({0.5f, 0.32f, 0.03f}), At({0.1f, 0.16f, 0.745f})}},
                              "CabWindows");
    s.lights = Mesh::Combine({{Mesh::BevelledBox({0.03f, 0.14f, 0.24f}, 0.01f), At({0.55f, -0.4f, -0.5f})},
                              {Mesh::BevelledBox({0.03f, 0.14f, 0.24f}, 0.01f), At({0.55f, -0.4f, 0.5f})}},
                             "Headlights");
    s.grille = Mesh::Combine({{Mesh::BevelledBox({0.05f, 0.16f, 1.46f}, 0.02f), At({0.545f, -0.56f, 0})},
                              {Mesh::Box({0.03f, 0.18f, 0.6f}), At({0.55f, -0.38f, 0})}},
                             "Grille");
    s.tyre = Cylinder(0.3f, 0.3f, 20);
    // The hub spans z from 0.12 to 0.16, so it stands 0.01 out of the tyre's face at 0.15.
    s.hub = Mesh::Combine({{Cylinder(0.15f, 0.04f, 12), At({0, 0, 0.14f})}}, "Hub");
    return s;
}

}  // namespace

const LorryShapes& LorryLookShapes() {
    static const LorryShapes shapes = Make();
    return shapes;
}

std::shared_ptr<engine::Mesh> Cylinder(float radius, float width, int segments) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    const auto vertex = [&](const glm::vec3& p, const glm::vec3& n) {
        positions.push_back(p);
        normals.push_back(n);
        // Maps x and y from -radius..radius to 0..1, for side vertices too, so both ends of a side
        // edge share one uv.
        uvs.emplace_back(0.5f + p.x / (2.0f * radius), 0.5f + p.y / (2.0f * radius));
        return static_cast<std::uint32_t>(positions.size() - 1);
    };
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing) {
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Swaps two corners when the winding faces away from `facing`, so callers may pass corners
        // in either order.
        if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    const float half = width * 0.5f;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    // The quarter turns land exactly on the axes: the cylinder fills its box to the last bit.
    const auto around = [&](float a) {
        glm::vec2 d(std::cos(a), std::sin(a));
        // In floats cos(pi/2) is a tiny non-zero number; it becomes 0 here, and values next to 1
        // or -1 become exact.
        for (float& c : {std::ref(d.x), std::ref(d.y)}) {
            if (std::abs(c) < 1e-6f) c = 0.0f;
            else if (std::abs(std::abs(c) - 1.0f) < 1e-6f) c = c > 0.0f ? 1.0f : -1.0f;
        }
        return d;
    };
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, 0, side);
        const std::uint32_t centre = vertex({0, 0, side * half}, n);
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        for (int k = 0; k < segments; ++k) {
            const glm::vec2 d = around(step * static_cast<float>(k));
            vertex({radius * d.x, radius * d.y, side * half}, n);
        }
        for (int k = 0; k < segments; ++k) {
            // The modulo closes the fan: with 20 segments, the last triangle joins rim vertex 19
            // to vertex 0.
            triangle(centre, first + static_cast<std::uint32_t>(k),
                     first + static_cast<std::uint32_t>((k + 1) % segments), n);
        }
    }
    // Each segment has four vertices of its own, with radial normals that match its neighbours',
    // so the side shades as round.
    for (int k = 0; k < segments; ++k) {
        const float a0 = step * static_cast<float>(k), a1 = step * static_cast<float>(k + 1);
        const glm::vec3 n0(around(a0), 0.0f), n1(around(a1), 0.0f);
        const std::uint32_t a = vertex(n0 * radius + glm::vec3(0, 0, -half), n0);
        const std::uint32_t b = vertex(n1 * radius + glm::vec3(0, 0, -half), n1);
        const std::uint32_t c = vertex(n1 * radius + glm::vec3(0, 0, half), n1);
        const std::uint32_t d = vertex(n0 * radius + glm::vec3(0, 0, half), n0);
        const glm::vec3 out(std::cos((a0 + a1) * 0.5f), std::sin((a0 + a1) * 0.5f), 0);
        triangle(a, b, c, out);
        triangle(a, c, d, out);
    }
    return Mesh::FromArrays("Cylinder", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

}  // namespace content
