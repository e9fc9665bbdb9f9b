/*
 * Copies meshes into GL buffers on demand and keeps the copies keyed by mesh address. Get compares
 * what an entry recorded at its last upload with the mesh as it is now, and Upload refills the
 * buffers when they differ. An entry holds its mesh weakly, so the cache doesn't keep it alive;
 * Sweep and Clear give the GL names back. The calls need a current GL context, and so does the
 * destructor.
 */
#include "engine/platform/gl/GpuMeshCache.h"

#include <vector>

#include "engine/render/Mesh.h"

namespace engine::gl {

GpuMeshCache::~GpuMeshCache() { Clear(); }

// The returned reference survives later insertions, since unordered_map doesn't move its elements,
// but not a Sweep or Clear that erases the entry.
const GpuMeshCache::Entry& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // A mesh seen for the first time gets an empty entry here, whose weak pointer counts as
    // expired and so forces the upload.
    Entry& e = entries_[mesh.get()];
    // An expired entry at this address belonged to a freed mesh whose memory was reused.
    const bool same = !e.mesh.expired() && e.mesh.lock().get() == mesh.get();
    if (!same || e.positions != mesh->positions().data() || e.indices != mesh->indices().data() ||
        e.vertexCount != mesh->vertexCount() || e.indexTotal != mesh->indices().size()) {
        e.mesh = mesh;
        Upload(e, *mesh);
    }
    return e;
}

void GpuMeshCache::Upload(Entry& e, const Mesh& mesh) {
    // A repeated upload keeps the names and replaces just the storage.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    const std::size_t n = mesh.vertexCount();
    // Interleaved position, normal, uv; missing normals or uvs are zero.
    std::vector<float> data(n * 8, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &data[i * 8];
        const glm::vec3& p = mesh.positions()[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        if (i < mesh.normals().size()) {
            const glm::vec3& nn = mesh.normals()[i];
            v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
        }
        if (i < mesh.uvs().size()) {
            v[6] = mesh.uvs()[i].x;
            v[7] = mesh.uvs()[i].y;
        }
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // The index buffer binding is part of the vertex array's state, so it must be made while e.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(mesh.indices().size());
    e.positions = mesh.positions().data();
    e.indices = mesh.indices().data();
    e.vertexCount = n;
    e.indexTotal = mesh.indices().size();
}

void GpuMeshCache::Release(Entry& e) {
    if (!e.vao) return;
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            // Entry has no destructor that frees GL names, so they go before the erase.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Clear() {
    for (auto& [_, e] : entries_) Release(e);
    entries_.clear();
}

}  // namespace engine::gl
