#pragma once
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

#include "engine/platform/gl/Billboard.h"
#include "engine/platform/gl/DrawStats.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlyphAtlas.h"

namespace engine {
class WorldText;
}

namespace engine::gl {

struct View;

// Blended things in the world that are built afresh each frame: in-world text labels, particles as
// camera-facing quads, and debug lines. Each kind is one draw call per camera.
class SpritePass {
public:
    SpritePass();
    ~SpritePass();
    SpritePass(const SpritePass&) = delete;
    SpritePass& operator=(const SpritePass&) = delete;

    void DrawWorldText(const View& view, const std::vector<WorldText*>& labels, const GlyphAtlas& atlas,
                       DrawStats& stats);
    // Depth-tested in the world; over everything on the UI.
    void DrawBillboards(const View& view, const std::vector<Billboard>& particles, DrawStats& stats,
                        bool depthTest = true);
    void DrawDebugLines(const View& view, DrawStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        float mode;  // 0 flat, 1 glyph atlas coverage, 2 soft disc
    };
    void Quad(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color, float mode);
    void Flush(const View& view, GLenum primitive, GLuint texture, DrawStats& stats);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<GlyphAtlas::Quad> glyphs_;
};

}  // namespace engine::gl
