#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/platform/gl/Gl.h"

namespace engine {
class Mesh;
}

namespace engine::gl {

// The GPU copy of each mesh that is drawn: a vertex array with positions (location 0), normals (1) and texture
// coordinates (2), and an index buffer. A mesh whose data was replaced is uploaded again; the copies of
// meshes that no longer exist are released by Sweep().
class GpuMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
        // What was uploaded, to notice replaced data.
        const void* positions = nullptr;
        const void* indices = nullptr;
        std::size_t vertexCount = 0;
        std::size_t indexTotal = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The vertex array for the mesh, uploaded on first use.
    const Entry& Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();
    void Clear();

private:
    void Upload(Entry& e, const Mesh& mesh);
    static void Release(Entry& e);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
