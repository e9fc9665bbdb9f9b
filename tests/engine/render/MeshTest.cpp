/*
 * Checks generated meshes in two passes: first that the arrays agree in size, indices stay in
 * range and triangles face the way their normals point, then that solids have no gaps and hold the
 * right volume. Both passes loop over the list from Generators, so a shape added there gets the
 * first pass, and the edge check too if it is marked closed.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

using engine::Mesh;

namespace {

struct Generated {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 boundsMin, boundsMax;
    bool closed;
};

std::vector<Generated> Generators() {
    return {
        {"box", Mesh::Box({1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, true},
        {"bevelled", Mesh::BevelledBox({1, 0.6f, 2}, 0.1f), {-0.5f, -0.3f, -1}, {0.5f, 0.3f, 1}, true},
        {"quad", Mesh::Quad({2, 1}), {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
    };
}

// The volume enclosed by a closed, outward-wound surface (negative if wound inwards).
double Volume(const Mesh& m) {
    double v = 0;
    const auto& p = m.positions();
    const auto& i = m.indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // Each triangle spans a signed tetrahedron with the origin. Over a closed surface the
        // parts outside it cancel, so the sum does not depend on where the origin lies.
        v += glm::dot(glm::dvec3(p[i[t]]), glm::cross(glm::dvec3(p[i[t + 1]]), glm::dvec3(p[i[t + 2]]))) / 6.0;
    }
    return v;
}

}  // namespace

TEST(Mesh, GeneratedMeshesAreWellFormedAndWoundToFaceOutwards) {
    for (const auto& g : Generators()) {
        const Mesh& m = *g.mesh;
        SCOPED_TRACE(g.what);
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.indices().size() % 3, 0u);
        ASSERT_EQ(m.normals().size(), m.vertexCount());
        ASSERT_EQ(m.uvs().size(), m.vertexCount());
        // A bad index has to stop the test here, because the triangle loop below reads positions
        // and normals through it unchecked.
        for (std::uint32_t index : m.indices()) ASSERT_LT(index, m.vertexCount());
        for (const glm::vec3& n : m.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f);
        const auto& p = m.positions();
        const auto& n = m.normals();
        const auto& i = m.indices();
        for (std::size_t t = 0; t < i.size(); t += 3) {
            const glm::vec3 face = glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
            ASSERT_GT(glm::dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]), 0.0f) << "triangle " << t / 3;
        }
        EXPECT_LT(glm::distance(m.bounds().min(), g.boundsMin), 1e-6f);
        EXPECT_LT(glm::distance(m.bounds().max(), g.boundsMax), 1e-6f);
    }
}

TEST(Mesh, ClosedShapesHaveNoGapsAndEncloseTheirVolume) {
    for (const auto& g : Generators()) {
        if (!g.closed) continue;
        SCOPED_TRACE(g.what);
        const Mesh& m = *g.mesh;
        // Welded by position, each directed edge must be met exactly once by its reverse.
        using Point = std::tuple<long, long, long>;
        auto key = [](const glm::vec3& v) {
            // Vertices in one place may be stored apart with different normals, so edges are
            // matched by position on a 0.0001 grid (-0.5 becomes -5000), not by index.
            return Point{std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4)};
        };
        std::map<std::pair<Point, Point>, int> edges;
        const auto& p = m.positions();
        const auto& i = m.indices();
        for (std::size_t t = 0; t < i.size(); t += 3) {
            for (int e = 0; e < 3; ++e) ++edges[{key(p[i[t + e]]), key(p[i[t + (e + 1) % 3]])}];
        }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "edge used twice the same way";
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "open edge";
        }
    }
    EXPECT_NEAR(Volume(*Mesh::Box({1, 2, 3})), 6.0, 1e-6);
    // The cut-off edges take away less than a shell of the bevel's depth but something.
    const double bevelled = Volume(*Mesh::BevelledBox({1, 0.6f, 2}, 0.1f));
    // The uncut box holds 1 * 0.6 * 2 = 1.2. Four edges per axis, each allowed a prism of section
    // 0.1 * 0.1 / 2 along the full length, make 0.005 * 4 * 3.6 = 0.072, so the volume must lie
    // between 1.128 and 1.2.
    EXPECT_LT(bevelled, 1.2);
    EXPECT_GT(bevelled, 1.2 - 0.1 * 0.1 / 2 * 4 * (1 + 0.6 + 2) - 1e-6);
}
