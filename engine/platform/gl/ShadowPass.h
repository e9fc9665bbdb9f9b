#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/DrawStats.h"
#include "engine/platform/gl/Gl.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GpuMeshCache.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

namespace engine::gl {

// The sun's shadow map: the depth, seen from the sun, of every opaque renderer that casts (the layers the
// main camera draws), over the sun's shadow area, or, when no area is set, over whatever casts and down to the
// lowest surface that only receives. Casters are instanced by the mesh the pass draws for them (a mesh's
// shadow stand-in, else its simplest stand-in), so the pass costs one draw call per kind of shape, however
// many objects share it.
class ShadowPass {
public:
    // Over a level's few dozen units, a texel of about two centimetres: the filter's taps, a few centimetres
    // apart, soften it, and a software renderer clears and fills it quickly.
    static constexpr int kMapSize = 1024;

    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Draws the map; leaves the window's framebuffer bound.
    void Draw(const Camera* main, GpuMeshCache& meshes, DrawStats& stats);

    // A comparison sampler's texture: 1 where lit, 0 in shadow.
    GLuint map() const { return map_; }
    // World to the map's texture space ([0, 1] on each axis, z the depth to compare).
    const glm::mat4& worldToMap() const { return worldToMap_; }
    // The size of a texel of the map in world units, for the receivers' offset along their normals.
    float texelWorld() const { return texelWorld_; }

private:
    struct Bucket {
        std::shared_ptr<Mesh> mesh;
        std::vector<glm::mat4> models;
        std::size_t offset = 0;
    };
    void Gather(const Camera* main);

    GlProgram depth_;
    GLuint fbo_ = 0, map_ = 0, instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    glm::mat4 worldToMap_{1.0f};
    float texelWorld_ = 0.0f;
    std::vector<Bucket> buckets_;
    std::unordered_map<const Mesh*, std::size_t> index_;
    std::vector<glm::mat4> staging_;
    std::optional<float> receiversFloor_;
};

}  // namespace engine::gl
