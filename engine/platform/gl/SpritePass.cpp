/*
 * Gathers labels, particles and debug lines as world-space vertices on the CPU and draws them
 * blended. Each Draw method fills the shared vertices_ list, sets depth, cull and blend state, and
 * calls Flush, which uploads the list, draws it and empties it, so one batch must be flushed
 * before the next is gathered. A mode carried by each vertex lets one shader program serve all
 * three kinds. A method that draws leaves depth testing and blending on and culling off, so later
 * code cannot assume otherwise.
 */
#include "engine/platform/gl/SpritePass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/Debug.h"
#include "engine/platform/gl/MeshPass.h"
#include "engine/ui/WorldText.h"

#include "engine/ui/Canvas.h"

namespace engine::gl {
namespace {

// Positions are already in world space, so one matrix serves the whole batch and labels with
// different transforms fit in one draw call.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The mode thresholds lie halfway between the whole values, so small interpolation errors cannot
// pick another branch. For a disc, uv 0..1 becomes -1..1 around the centre: solid up to 0.7 of the
// radius, gone at 1.0. At uv (0.925, 0.5) the length is 0.85 and the coverage 0.5.
constexpr const char* kFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    if (vMode > 1.5) {
        coverage = 1.0 - smoothstep(0.7, 1.0, length(vUv * 2.0 - 1.0));
    } else if (vMode > 0.5) {
        coverage = texture(uAtlas, vUv).r;
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

SpritePass::SpritePass() {
    program_.Build("sprite", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // While a buffer is bound to GL_ARRAY_BUFFER the last argument is a byte offset into it, so
    // vbo_ has to be bound first. The vertex array remembers that buffer and the layout for Flush.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
}

SpritePass::~SpritePass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void SpritePass::Quad(const glm::vec3 c[4], glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color, float mode) {
    // c: bottom-left, bottom-right, top-right, top-left.
    const Vertex v[4] = {{c[0], uvMin, color, mode},
                         {c[1], {uvMax.x, uvMin.y}, color, mode},
                         {c[2], uvMax, color, mode},
                         {c[3], {uvMin.x, uvMax.y}, color, mode}};
    // Two triangles share the diagonal c[0] to c[2]. The corners are repeated because Flush draws
    // without an index buffer.
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// Expects the caller to have set depth, cull and blend state. An empty list returns before
// touching GL or the statistics.
void SpritePass::Flush(const View& view, GLenum primitive, GLuint texture, DrawStats& stats) {
    if (vertices_.empty()) return;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Counted in vertices, and never shrinks. With room for 600, a need of 700 grows it to 1200, a
    // need of 1500 to exactly 1500.
    if (vertices_.size() > capacity_) capacity_ = std::max(vertices_.size(), capacity_ * 2);
    // Fresh storage each time spares the driver from waiting for an earlier draw that still reads
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    if (primitive == GL_TRIANGLES) stats.triangles += static_cast<std::int64_t>(vertices_.size() / 3);
    glBindVertexArray(0);
    vertices_.clear();
}

void SpritePass::DrawWorldText(const View& view, const std::vector<WorldText*>& labels, const GlyphAtlas& atlas,
                               DrawStats& stats) {
    for (const WorldText* label : labels) {
        if (!label->IsActiveAndEnabled() || label->text().empty()) continue;
        const SceneObject& object = label->sceneObject();
        // Labels on the UI layer are skipped here even if the camera draws that layer.
        if (object.layer() == kUiLayer || !view.camera->Draws(object.layer())) continue;
        glyphs_.clear();
        // Both corners of the layout box are the origin: the quads come out in the label's own
        // units and the model matrix places them.
        atlas.Layout(label->text(), label->fontSize(), label->alignment(), glm::vec2(0.0f), glm::vec2(0.0f),
                     glyphs_, label->fontFace());
        const glm::mat4& model = object.transform().localToWorldMatrix();
        for (const GlyphAtlas::Quad& g : glyphs_) {
            const glm::vec3 corners[4] = {glm::vec3(model * glm::vec4(g.min.x, g.min.y, 0.0f, 1.0f)),
                                          glm::vec3(model * glm::vec4(g.max.x, g.min.y, 0.0f, 1.0f)),
                                          glm::vec3(model * glm::vec4(g.max.x, g.max.y, 0.0f, 1.0f)),
                                          glm::vec3(model * glm::vec4(g.min.x, g.max.y, 0.0f, 1.0f))};
            Quad(corners, g.uvMin, g.uvMax, label->color(), 1.0f);
        }
    }
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Labels are hidden by nearer geometry but write no depth themselves; otherwise their
    // half-transparent edges would block things drawn behind them later.
    glDepthMask(GL_FALSE);
    // Without this a label turned away from the camera could vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Flush(view, GL_TRIANGLES, atlas.texture(), stats);
    // glClear obeys the depth mask too, so leaving it off would keep the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

// Nothing is sorted here: overlapping particles blend in the order of the list.
void SpritePass::DrawBillboards(const View& view, const std::vector<Billboard>& particles, DrawStats& stats,
                                bool depthTest) {
    for (const Billboard& p : particles) {
        const float a = glm::radians(p.rotation);
        // Turns the camera's axes by the particle's angle and scales them to half its size. At 90
        // degrees and size 2, right becomes view.up and up becomes -view.right, a quarter turn.
        const glm::vec3 right = (std::cos(a) * view.right + std::sin(a) * view.up) * (p.size * 0.5f);
        const glm::vec3 up = (-std::sin(a) * view.right + std::cos(a) * view.up) * (p.size * 0.5f);
        const glm::vec3 corners[4] = {p.position - right - up, p.position + right - up, p.position + right + up,
                                      p.position - right + up};
        Quad(corners, glm::vec2(0.0f), glm::vec2(1.0f), p.color, 2.0f);
    }
    if (vertices_.empty()) return;
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // No texture is needed, as mode 2 works out its coverage from uv alone.
    Flush(view, GL_TRIANGLES, 0, stats);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void SpritePass::DrawDebugLines(const View& view, DrawStats& stats) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Tested lines go first, so the untested ones end up on top. Each round flushes its own batch
    // because the depth test cannot change within a draw call.
    for (const bool depthTested : {true, false}) {
        for (const DebugLine& line : Debug::Lines()) {
            if (line.depthTest != depthTested) continue;
            vertices_.push_back({line.start, glm::vec2(0.0f), line.color, 0.0f});
            vertices_.push_back({line.end, glm::vec2(0.0f), line.color, 0.0f});
        }
        if (depthTested) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        Flush(view, GL_LINES, 0, stats);
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
