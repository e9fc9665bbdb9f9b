#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangles with per-vertex positions, normals and texture coordinates, in the mesh's local space. Meshes are
// shared by reference (std::shared_ptr) between the filters that show them.
//
// Front faces wind clockwise as seen from outside, the rule of our left-handed world: for a triangle
// (a, b, c), cross(b - a, c - a) points out of the surface.
class Mesh {
public:
    // Axis-aligned, in local space.
    struct Bounds {
        glm::vec3 center{0.0f};
        glm::vec3 extents{0.0f};
        glm::vec3 min() const { return center - extents; }
        glm::vec3 max() const { return center + extents; }
    };

    // Centred on the origin, with `size` its full edge lengths.
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // A box whose twelve edges are cut off at 45 degrees, `bevel` deep along each face.
    static std::shared_ptr<Mesh> BevelledBox(glm::vec3 size, float bevel);
    // A box whose four top edges alone are cut off, mitred at the corners: 20 triangles instead of 44, for
    // boxes stacked in their thousands, of which only the top rims show.
    static std::shared_ptr<Mesh> TopBevelledBox(glm::vec3 size, float bevel);
    // In the xy plane, centred on the origin, facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));
    // One mesh of several placed meshes: a still prop of many parts draws as one instance. A transform that
    // mirrors keeps the parts' faces wound outwards.
    struct Placed {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 transform{1.0f};
    };
    static std::shared_ptr<Mesh> Combine(const std::vector<Placed>& parts, std::string name = "Combined");
    // A mesh of the given vertices (positions, normals, uvs alike in number) and triangles.
    static std::shared_ptr<Mesh> FromArrays(std::string name, std::vector<glm::vec3> positions,
                                            std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                                            std::vector<std::uint32_t> indices);

    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    // Meshes count up as they are made. Draws go in that order rather than by where a mesh lies in memory, which
    // differs from run to run: edges where two meshes meet come out alike in every run.
    std::uint64_t serial() const { return serial_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    // Three per triangle.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Setting the positions recalculates the bounds.
    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals) { normals_ = std::move(normals); }
    void SetUvs(std::vector<glm::vec2> uvs) { uvs_ = std::move(uvs); }
    void SetIndices(std::vector<std::uint32_t> indices) { indices_ = std::move(indices); }

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    // A simpler stand-in for when the mesh looks small: drawn instead of it while the mesh's bounding sphere
    // is less than `belowPixels` in radius on the screen.
    struct Lod {
        std::shared_ptr<Mesh> mesh;
        float belowPixels = 0.0f;
    };
    // The smallest threshold that applies wins; sorted here by threshold.
    void SetLods(std::vector<Lod> lods);
    const std::vector<Lod>& lods() const { return lods_; }
    // The stand-in to draw at a bounding-sphere radius of `pixels` on the screen; nullptr: this mesh.
    const Lod* LodFor(float pixels) const;

    // What the sun's shadow pass draws for it, when a simpler shape throws the same shadow (a plain box for a
    // box with knobs on top): meshes that share a stand-in share the pass's draw. nullptr: its smallest
    // stand-in.
    const std::shared_ptr<Mesh>& shadowMesh() const { return shadowMesh_; }
    void SetShadowMesh(std::shared_ptr<Mesh> mesh) { shadowMesh_ = std::move(mesh); }

private:
    static std::uint64_t NextSerial();

    std::string name_;
    std::uint64_t serial_ = NextSerial();
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::vector<Lod> lods_;
    std::shared_ptr<Mesh> shadowMesh_;
};

}  // namespace engine
