#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

#include "engine/platform/gl/DrawStats.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GpuMeshCache.h"
#include "engine/platform/gl/TextureCache.h"

namespace engine {
class Camera;
class Mesh;
class Outline;
}  // namespace engine

namespace engine::gl {

// What one camera sees of the scene, as the passes need it.
struct View {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec2 viewport{1.0f};
    glm::vec4 planes[6];  // frustum, inward normals
    bool SeesSphere(const glm::vec3& center, float radius) const;
};

View MakeView(const Camera& camera, glm::vec2 viewport);

// The mesh renderers a camera sees, instanced: every renderer becomes one instance (its world matrix, its
// material's colour and specular strength) in the bucket of its sorting layer and order, mesh, texture and
// blending. One draw call per bucket, however many objects share it. Outlines are drawn the same way, as
// the back faces of each outlined mesh pushed out by the outline's width in screen pixels. A mesh with
// stand-ins (Mesh::lods) draws, for the whole bucket, the one that suits its largest instance on the screen:
// the stand-ins save triangles without adding a draw call.
class MeshPass {
public:
    MeshPass();

    // Gathers the camera's renderers and outlines for this frame.
    void Gather(const View& view, const std::vector<Outline*>& outlines, TextureCache& textures);
    void DrawOpaque(const View& view, GpuMeshCache& meshes, DrawStats& stats);
    void DrawOutlines(const View& view, GpuMeshCache& meshes, DrawStats& stats);
    void DrawTransparent(const View& view, GpuMeshCache& meshes, DrawStats& stats);

    // How this frame's surfaces are lit beyond the sun and the ambient: the sun's shadow map (none: lit
    // everywhere) and the sky's haze that far surfaces fade into (off: no fading).
    struct Lighting {
        GLuint shadowMap = 0;
        bool shadows = false;
        glm::mat4 worldToMap{1.0f};
        float shadowTexelWorld = 0.0f;
        bool haze = false;
    };
    void SetLighting(const Lighting& lighting) { lighting_ = lighting; }

private:
    // The lit program with this view's camera and light.
    void UseLit(const View& view);
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;  // x: specular strength; y: outline width in pixels
    };
    struct Key {
        int sortRank = 0;
        int sortOrder = 0;
        const Mesh* mesh = nullptr;
        GLuint texture = 0;
        bool transparent = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Bucket {
        Key key;
        std::shared_ptr<Mesh> mesh;
        std::vector<Instance> instances;
        std::vector<float> depth;  // view depth per instance (transparent buckets only)
        std::size_t offset = 0;    // first instance in the instance buffer
        float pixels = 0.0f;       // the largest screen radius of an instance, for the mesh's stand-ins
        bool used = false;
        int idle = 0;  // gathers in a row without an instance
    };

    Bucket& BucketFor(const Key& key, std::unordered_map<Key, std::size_t, KeyHash>& index,
                      std::vector<Bucket>& buckets, const std::shared_ptr<Mesh>& mesh);
    void Upload(const View& view);
    void DrawBuckets(const std::vector<std::size_t>& order, std::vector<Bucket>& buckets, GpuMeshCache& meshes,
                     DrawStats& stats, bool outline);
    void BindInstances(std::size_t firstInstance) const;

    GlProgram lit_;
    GlProgram outline_;
    Lighting lighting_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;

    std::vector<Bucket> buckets_;
    std::unordered_map<Key, std::size_t, KeyHash> bucketIndex_;
    std::vector<Bucket> outlineBuckets_;
    std::unordered_map<Key, std::size_t, KeyHash> outlineIndex_;
    std::vector<std::size_t> opaqueOrder_, transparentOrder_, outlineOrder_;
    std::vector<Instance> staging_;
    std::vector<std::uint32_t> sortScratch_;
    std::vector<Instance> instanceScratch_;
};

}  // namespace engine::gl
