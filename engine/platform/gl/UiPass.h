#pragma once
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

#include "engine/platform/gl/DrawStats.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlyphAtlas.h"

namespace engine {
class Button;
class Canvas;
class SceneObject;
}  // namespace engine

namespace engine::gl {

// The screen-space UI: every element of the given canvases in child order (a parent before its children,
// earlier siblings first), images with their fill amount and shape, texts from the glyph atlas. Elements
// are placed where their canvas shows them on the screen, so canvases on a camera and overlay canvases come
// out the same way. All of it is one draw call.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `pressed` is the button held down under the pointer, drawn darker; nullptr for none.
    void Draw(const std::vector<Canvas*>& canvases, const GlyphAtlas& atlas, const Button* pressed,
              glm::vec2 screen, DrawStats& stats);

private:
    struct Vertex {
        glm::vec2 position;  // screen pixels
        glm::vec2 local;     // element units from the rectangle's minimum corner, or atlas coordinates
        glm::vec4 color;
        glm::vec4 shape;  // kind (0 rectangle, 1 rounded, 2 ellipse, 3 glyph), width, height, corner radius
        float pixelsPerUnit;
    };
    void Walk(SceneObject& object, const Canvas& canvas, const GlyphAtlas& atlas, const Button* pressed,
              DrawStats& stats);
    void Emit(const glm::vec2 screen[4], const glm::vec2 local[4], const glm::vec4& color, const glm::vec4& shape,
              float pixelsPerUnit);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<GlyphAtlas::Quad> glyphs_;
};

}  // namespace engine::gl
