#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Mesh.h"

namespace content {

// The round studs on a brick's top face: a grid of x by z, each at the middle of its cell.
struct StudGrid {
    int x = 1;
    int z = 1;
    float radius = 0.16f;
    float height = 0.09f;
    int count() const { return x * z; }
};

// Which studs a mesh shows: bit (i * grid.z + j) for the stud in column i along x and row j along z. Studs past
// the 64th are always shown.
using StudMask = std::uint64_t;
StudMask AllStuds(const StudGrid& grid);

// A box of `size` centred on the origin, its edges bevelled, with the studs of `shown` rising above its top
// face. Its stand-ins for a small picture on the screen (Mesh::lods) have fewer segments round each stud and,
// once the bevel is under a pixel, plain edges: the renderer keeps each stud's outline within about half a pixel
// of a circle while it saves triangles. Its shadow is a plain box's, shared by every brick of its size.
std::shared_ptr<engine::Mesh> StuddedBrickMesh(const glm::vec3& size, const StudGrid& grid, StudMask shown,
                                               int segments = 16);

// The studs of the collider's top face that no other collider of `layers` hides whole: a brick resting on
// them takes them inside its own box, so drawing them would only cost triangles. The collider's size is the
// brick's, its local +y the top.
StudMask UncoveredStuds(const engine::BoxCollider& collider, const StudGrid& grid, engine::LayerMask layers);

}  // namespace content
