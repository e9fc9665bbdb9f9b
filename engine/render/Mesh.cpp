/*
 * Builds simple shapes centred on the origin, merges placed meshes into one, and keeps a mesh's
 * bounds and levels of detail. The shape functions feed corners to a MeshBuilder, which winds each
 * triangle and hands its arrays to FromArrays; Combine gathers transformed arrays itself and ends
 * there too. FromArrays sets positions through SetPositions, so the bounds are worked out on the
 * way. Faces of a shape share no vertices, which gives each a flat normal of its own.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// `k` is 0, 1 or 2 for x, y or z; a negative length points the other way.
glm::vec3 Axis(int k, float length) {
    glm::vec3 v(0.0f);
    v[k] = length;
    return v;
}

// Collects vertices and triangles; every triangle is wound to face the direction it is given, so that the
// shapes below need not get the order of their corners right by hand.
class MeshBuilder {
public:
    // Appends without looking for an equal vertex, so the three arrays stay equally long and one
    // index serves them all.
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        positions_.push_back(position);
        normals_.push_back(normal);
        uvs_.push_back(uv);
        return static_cast<std::uint32_t>(positions_.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing) {
        const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        // Swapping two corners turns the winding round. For (0,0,0), (1,0,0), (0,1,0) the cross
        // product is +z; facing -z gives a dot product of -1, so the order becomes a, c, b. A
        // triangle without area gives 0 and keeps its order.
        if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }

    // A flat quad; its corners go round it in order.
    void FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec3& normal) {
        const std::uint32_t ia = Vertex(a, normal, {0, 0});
        const std::uint32_t ib = Vertex(b, normal, {1, 0});
        const std::uint32_t ic = Vertex(c, normal, {1, 1});
        const std::uint32_t id = Vertex(d, normal, {0, 1});
        // Split along the diagonal from a to c; both halves use the same four vertices.
        Triangle(ia, ib, ic, normal);
        Triangle(ia, ic, id, normal);
    }

    void FlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& normal) {
        // C++ does not fix the order in which these three calls run, so the corners may be
        // appended in any order; each returned index still names its own corner.
        Triangle(Vertex(a, normal, {0, 0}), Vertex(b, normal, {1, 0}), Vertex(c, normal, {0.5f, 1}), normal);
    }

    // The six faces of a box, each shrunk by `inset` along its two in-plane axes.
    void BoxFaces(const glm::vec3& half, float inset) {
        for (int k = 0; k < 3; ++k) {
            // The other two axes in cyclic order: k = 1 gives u = 2 and v = 0.
            const int u = (k + 1) % 3, v = (k + 2) % 3;
            for (float s : {-1.0f, 1.0f}) {
                const glm::vec3 c = Axis(k, s * half[k]);
                const glm::vec3 du = Axis(u, half[u] - inset), dv = Axis(v, half[v] - inset);
                FlatQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, Axis(k, s));
            }
        }
    }

    std::shared_ptr<Mesh> Build(std::string name) {
        // Moves the arrays out, so a builder is good for one Build.
        return Mesh::FromArrays(std::move(name), std::move(positions_), std::move(normals_), std::move(uvs_),
                                std::move(indices_));
    }

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

std::uint64_t Mesh::NextSerial() {
    // Shared by all meshes and counted up from 1 without a lock, so calls must not overlap between
    // threads.
    static std::uint64_t next = 0;
    return ++next;
}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    // Without this, an empty mesh would read positions_[0] below.
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = positions_[0], hi = positions_[0];
    for (const glm::vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::SetLods(std::vector<Lod> lods) {
    // Entries without a mesh go, so whatever LodFor returns has one. The ascending sort that
    // follows is what lets LodFor stop at its first match.
    std::erase_if(lods, [](const Lod& l) { return !l.mesh; });
    std::sort(lods.begin(), lods.end(), [](const Lod& a, const Lod& b) { return a.belowPixels < b.belowPixels; });
    lods_ = std::move(lods);
}

const Mesh::Lod* Mesh::LodFor(float pixels) const {
    for (const Lod& l : lods_) {
        // The limit itself is excluded. With limits 20 and 60, 15 pixels take the first entry, 40
        // the second, and 60 or more none, which returns null.
        if (pixels < l.belowPixels) return &l;
    }
    return nullptr;
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    MeshBuilder b;
    b.BoxFaces(size * 0.5f, 0.0f);
    return b.Build("Box");
}

std::shared_ptr<Mesh> Mesh::BevelledBox(glm::vec3 size, float bevel) {
    MeshBuilder b;
    const glm::vec3 h = size * 0.5f;
    // A bevel beyond the smallest half size would turn the inset faces inside out. Sizes must not
    // be negative, as std::clamp needs an upper limit no lower than its lower one.
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}));
    b.BoxFaces(h, bevel);
    // One chamfer strip along each of the twelve edges, between the two faces that meet there.
    for (int k = 0; k < 3; ++k) {
        for (int m = k + 1; m < 3; ++m) {
            // The axis the edge runs along: the three indices add up to 3, so k = 0 and m = 2
            // leave 1.
            const int l = 3 - k - m;
            for (float sk : {-1.0f, 1.0f}) {
                for (float sm : {-1.0f, 1.0f}) {
                    // For half sizes of 1 and a bevel of 0.2, the edge between +x and +y has onK
                    // at (1, 0.8, 0), onM at (0.8, 1, 0) and runs 0.8 either way in z. Those are
                    // the borders of the two inset faces, so no gap is left.
                    const glm::vec3 onK = Axis(k, sk * h[k]) + Axis(m, sm * (h[m] - bevel));
                    const glm::vec3 onM = Axis(k, sk * (h[k] - bevel)) + Axis(m, sm * h[m]);
                    const glm::vec3 along = Axis(l, h[l] - bevel);
                    b.FlatQuad(onK - along, onK + along, onM + along, onM - along,
                               glm::normalize(Axis(k, sk) + Axis(m, sm)));
                }
            }
        }
    }
    // A triangle at each corner, where three chamfers meet.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                const glm::vec3 in = h - glm::vec3(bevel);
                // In the same example the corner at +x, +y, +z is (1, 0.8, 0.8), (0.8, 1, 0.8),
                // (0.8, 0.8, 1). Multiplying by s mirrors it to the other corners, and Triangle
                // puts the winding right where that reverses it.
                b.FlatTriangle(s * glm::vec3(h.x, in.y, in.z), s * glm::vec3(in.x, h.y, in.z),
                               s * glm::vec3(in.x, in.y, h.z), glm::normalize(s));
            }
        }
    }
    return b.Build("BevelledBox");
}

std::shared_ptr<Mesh> Mesh::TopBevelledBox(glm::vec3 size, float bevel) {
    MeshBuilder b;
    const glm::vec3 h = size * 0.5f;
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}));
    // The walls stop at `top`, where the chamfers begin: a height of 2 with a bevel of 0.2 gives
    // walls from -1 to 0.8. The bottom keeps its full size.
    const float top = h.y - bevel, ix = h.x - bevel, iz = h.z - bevel;
    b.FlatQuad({-ix, h.y, -iz}, {ix, h.y, -iz}, {ix, h.y, iz}, {-ix, h.y, iz}, {0, 1, 0});
    b.FlatQuad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    for (float s : {-1.0f, 1.0f}) {
        b.FlatQuad({s * h.x, -h.y, -h.z}, {s * h.x, -h.y, h.z}, {s * h.x, top, h.z}, {s * h.x, top, -h.z}, {s, 0, 0});
        b.FlatQuad({-h.x, -h.y, s * h.z}, {h.x, -h.y, s * h.z}, {h.x, top, s * h.z}, {-h.x, top, s * h.z}, {0, 0, s});
        // Mitred where two chamfers meet over a corner: no corner piece is needed.
        b.FlatQuad({s * h.x, top, -h.z}, {s * h.x, top, h.z}, {s * ix, h.y, iz}, {s * ix, h.y, -iz},
                   glm::normalize(glm::vec3(s, 1, 0)));
        b.FlatQuad({-h.x, top, s * h.z}, {h.x, top, s * h.z}, {ix, h.y, s * iz}, {-ix, h.y, s * iz},
                   glm::normalize(glm::vec3(0, 1, s)));
    }
    return b.Build("TopBevelledBox");
}

std::shared_ptr<Mesh> Mesh::Quad(glm::vec2 size) {
    MeshBuilder b;
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    // Lies in the xy plane and faces -z.
    b.FlatQuad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1});
    return b.Build("Quad");
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Placed>& parts, std::string name) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    for (const Placed& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Each part's indices count from its own first vertex: after a part of 24 vertices, index
        // 5 becomes 29.
        const auto base = static_cast<std::uint32_t>(positions.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
        // the 3x3 part leaves the translation out. The transform must be invertible, so no axis
        // may be scaled to zero.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A negative determinant means a mirroring transform, which reverses the winding; b and c
        // are exchanged below to restore it.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            positions.push_back(glm::vec3(part.transform * glm::vec4(m.positions()[i], 1.0f)));
            const glm::vec3 n = i < m.normals().size() ? normalMatrix * m.normals()[i] : glm::vec3(0.0f);
            // A zero normal, as for a part with fewer normals than vertices, stays zero:
            // normalizing it would divide by zero. The entry is still added to keep the arrays in
            // step.
            normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : n);
            uvs.push_back(i < m.uvs().size() ? m.uvs()[i] : glm::vec2(0.0f));
        }
        // Adding 2 on the left avoids an unsigned underflow for an empty list and leaves out an
        // incomplete last triangle.
        for (std::size_t k = 0; k + 2 < m.indices().size(); k += 3) {
            const std::uint32_t a = base + m.indices()[k], b = base + m.indices()[k + 1], c = base + m.indices()[k + 2];
            indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
    }
    return FromArrays(std::move(name), std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::FromArrays(std::string name, std::vector<glm::vec3> positions,
                                       std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                                       std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

}  // namespace engine
