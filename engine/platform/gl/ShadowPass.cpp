#include "engine/platform/gl/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sun.h"
#include "engine/ui/Canvas.h"

namespace engine::gl {
namespace {

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uSunViewProjection;
void main() { gl_Position = uSunViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The mesh the pass draws for a caster: its shadow stand-in, else the stand-in for the smallest picture.
const std::shared_ptr<Mesh>& CastingMesh(const std::shared_ptr<Mesh>& mesh) {
    if (mesh->shadowMesh()) return mesh->shadowMesh();
    return mesh->lods().empty() ? mesh : mesh->lods().front().mesh;
}

}  // namespace

ShadowPass::ShadowPass() {
    depth_.Build("shadow", kDepthVertex, kDepthFragment);
    glGenTextures(1, &map_);
    glBindTexture(GL_TEXTURE_2D, map_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparison gives each tap the lit share of its four texels: with the taps of the
    // lit shader, soft edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_, 0);
    // Depth only: a framebuffer without a colour buffer draws into none.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenBuffers(1, &instanceBuffer_);
}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &map_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void ShadowPass::Gather(const Camera* main) {
    for (Bucket& b : buckets_) {
        b.models.clear();
        b.mesh.reset();
    }
    // A fresh set of shapes (a new level) starts the buckets again rather than keeping every old one.
    if (buckets_.size() > 64) {
        buckets_.clear();
        index_.clear();
    }
    receiversFloor_.reset();
    for (Renderer* r : Renderer::allRenderers()) {
        if (!r->IsActiveAndEnabled()) continue;
        const SceneObject& object = r->sceneObject();
        const int layer = object.layer();
        if (layer == kUiLayer || (main && !main->Draws(layer))) continue;
        const auto* filter = object.GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->indices().empty()) continue;
        if (!r->castsShadows()) {
            // Only receives: without a shadow area the map reaches down to the top of the lowest such surface.
            const Mesh::Bounds& b = filter->sharedMesh()->bounds();
            const glm::mat4& m = object.transform().localToWorldMatrix();
            const float top = glm::vec3(m * glm::vec4(b.center, 1.0f)).y +
                              glm::dot(glm::abs(glm::vec3(m[0][1], m[1][1], m[2][1])), b.extents);
            receiversFloor_ = receiversFloor_ ? std::min(*receiversFloor_, top) : top;
            continue;
        }
        const auto& materials = r->sharedMaterials();
        if (!materials.empty() && materials[0] && materials[0]->color().a < 0.999f) continue;
        const std::shared_ptr<Mesh>& mesh = CastingMesh(filter->sharedMesh());
        auto [it, added] = index_.try_emplace(mesh.get(), buckets_.size());
        if (added) buckets_.emplace_back();
        Bucket& b = buckets_[it->second];
        if (!b.mesh) b.mesh = mesh;
        b.models.push_back(object.transform().localToWorldMatrix());
    }
}

void ShadowPass::Draw(const Camera* main, GpuMeshCache& meshes, DrawStats& stats) {
    Gather(main);
    std::optional<Bounds> area = Sun::shadowArea();
    if (!area) {
        // What casts, as it lies now.
        for (const Bucket& b : buckets_) {
            if (!b.mesh) continue;
            const Mesh::Bounds& local = b.mesh->bounds();
            for (const glm::mat4& m : b.models) {
                for (int k = 0; k < 8; ++k) {
                    const glm::vec3 corner =
                        local.center + local.extents * glm::vec3((k & 1) ? 1 : -1, (k & 2) ? 1 : -1, (k & 4) ? 1 : -1);
                    const glm::vec3 p(m * glm::vec4(corner, 1.0f));
                    if (!area) area = Bounds(p, glm::vec3(0.0f));
                    else area->Encapsulate(p);
                }
            }
        }
    }
    if (!area) area = Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
    if (!Sun::shadowArea() && receiversFloor_ && *receiversFloor_ < area->min().y) {
        area->Encapsulate(glm::vec3(area->center.x, *receiversFloor_, area->center.z));
    }
    const glm::mat4 sun = Sun::ShadowViewProjection(*area);
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    worldToMap_ = bias * sun;
    // The map's x scale is the length of the matrix's first row: the view only turns.
    texelWorld_ = 2.0f / (glm::length(glm::vec3(sun[0][0], sun[1][0], sun[2][0])) * static_cast<float>(kMapSize));

    staging_.clear();
    for (Bucket& b : buckets_) {
        b.offset = staging_.size();
        staging_.insert(staging_.end(), b.models.begin(), b.models.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (staging_.size() > instanceCapacity_) instanceCapacity_ = std::max(staging_.size(), instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(glm::mat4)), nullptr,
                 GL_STREAM_DRAW);
    if (!staging_.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(glm::mat4)),
                        staging_.data());
    }

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kMapSize, kMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides: an object's underside stands for it where it rests on the ground; the offset keeps lit faces from
    // shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uSunViewProjection"), 1, GL_FALSE, &sun[0][0]);
    for (const Bucket& b : buckets_) {
        if (b.models.empty()) continue;
        const GpuMeshCache::Entry& gpu = meshes.Get(b.mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(3 + k);
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<const void*>((b.offset * 4 + k) * sizeof(glm::vec4)));
            glVertexAttribDivisor(3 + k, 1);
        }
        // The colour and parameters of the lit pass are not read here: leave them off so no stale pointer is read.
        glDisableVertexAttribArray(7);
        glDisableVertexAttribArray(8);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.models.size()));
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.triangles += static_cast<std::int64_t>(gpu.indexCount / 3) * static_cast<std::int64_t>(b.models.size());
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
