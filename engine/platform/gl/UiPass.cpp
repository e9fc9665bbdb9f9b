/*
 * Flattens the canvases' object trees into one list of screen-space quads and draws it in a single
 * call. Draw empties the list and calls Walk for each canvas; Walk places an object's images and
 * texts through the canvas, passes them to Emit, then descends into the children. With depth
 * testing off, the order of the list alone decides what covers what. The fragment shader cuts
 * rounded, elliptic and glyph shapes out of the quads, using the shape values stored in each
 * vertex.
 */
#include "engine/platform/gl/UiPass.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::gl {
namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 200
// becomes -0.5.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aPixelsPerUnit;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out float vPixelsPerUnit;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vPixelsPerUnit = aPixelsPerUnit;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For kinds 1 and 2, distance is in element units, negative inside the shape, and vPixelsPerUnit
// turns it into pixels so that coverage fades over one pixel, with 0.5 on the edge. For a 100 x 40
// rounded rectangle of radius 10, the point (100, 20) gives p = (50, 0), q = (10, -10) and
// distance 10 + 0 - 10 = 0. The radius is held to half the shorter side, which makes the ends
// round at most. The ellipse distance is an approximation scaled by the shorter half axis.
constexpr const char* kFragment = R"(
uniform sampler2D uAtlas;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in float vPixelsPerUnit;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    float kind = vShape.x;
    if (kind > 2.5) {
        coverage = texture(uAtlas, vLocal).r;
    } else if (kind > 0.5) {
        vec2 halfSize = vShape.yz * 0.5;
        vec2 p = vLocal - halfSize;
        float distance;
        if (kind < 1.5) {
            float r = min(vShape.w, min(halfSize.x, halfSize.y));
            vec2 q = abs(p) - halfSize + r;
            distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        } else {
            distance = (length(p / max(halfSize, vec2(1e-6))) - 1.0) * min(halfSize.x, halfSize.y);
        }
        coverage = clamp(0.5 - distance * vPixelsPerUnit, 0.0, 1.0);
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// A button that is not interactable is greyed even while pressed, since that test comes first.
// Greying pulls colours together: white goes to 0.75, black to 0.15. Alpha is kept in each case.
glm::vec4 ButtonTint(const SceneObject& object, const glm::vec4& color, const Button* pressed) {
    const auto* button = object.GetComponent<Button>();
    if (!button || !button->IsActiveAndEnabled()) return color;
    if (!button->interactable()) return {glm::vec3(color) * 0.6f + 0.15f, color.a};
    if (button == pressed) return {glm::vec3(color) * 0.8f, color.a};
    return color;
}

}  // namespace

UiPass::UiPass() {
    program_.Build("ui", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    // The locations and component counts have to match the inputs declared in kVertex.
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, shape));
    attribute(4, 1, offsetof(Vertex, pixelsPerUnit));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The corners must run around the quad, since the triangles are 0-1-2 and 0-2-3. Colour, shape and
// scale are equal at all four, so interpolation leaves them constant.
void UiPass::Emit(const glm::vec2 s[4], const glm::vec2 l[4], const glm::vec4& color, const glm::vec4& shape,
                  float pixelsPerUnit) {
    const Vertex v[4] = {{s[0], l[0], color, shape, pixelsPerUnit},
                         {s[1], l[1], color, shape, pixelsPerUnit},
                         {s[2], l[2], color, shape, pixelsPerUnit},
                         {s[3], l[3], color, shape, pixelsPerUnit}};
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void UiPass::Walk(SceneObject& object, const Canvas& canvas, const GlyphAtlas& atlas, const Button* pressed,
                  DrawStats& stats) {
    // Returning here drops the whole subtree. An object that merely lacks a RectTransform draws
    // nothing itself, yet its children are still visited.
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const auto* rt = object.GetComponent<RectTransform>();
    const bool isCanvas = &object == &canvas.sceneObject();
    if (rt || isCanvas) {
        // The canvas's own object may have no RectTransform; the canvas then supplies the
        // rectangle.
        const Rect rect = rt ? rt->rect() : canvas.rect();
        const Transform& t = object.transform();
        const auto toScreen = [&](glm::vec2 p) { return canvas.WorldToScreen(t.TransformPoint(glm::vec3(p, 0.0f))); };
        // Screen pixels per element unit, for edges one pixel soft at any scale.
        const glm::vec2 origin = toScreen(rect.min());
        // Measured along the element's x axis only, once for all its components. An element shown
        // at double size gives 2.
        const float pixelsPerUnit = glm::length(toScreen(rect.min() + glm::vec2(1.0f, 0.0f)) - origin);

        // Components are emitted in their stored order, so a later one on the same object covers
        // an earlier one.
        for (const auto& c : object.components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                const float fill = image->fillAmount();
                if (fill <= 0.0f || rect.width == 0.0f || rect.height == 0.0f) continue;
                // The fill shows the shape from its left edge: the quad is cut, the shape stays whole.
                const float w = rect.width * fill;
                // With a width of 200 and a fill of 0.25 the quad ends at 50, while Emit still
                // receives the full 200: the left corners stay rounded and the right side is a
                // straight cut.
                const glm::vec2 local[4] = {{0, 0}, {w, 0}, {w, rect.height}, {0, rect.height}};
                glm::vec2 screen[4];
                for (int i = 0; i < 4; ++i) screen[i] = toScreen(rect.min() + local[i]);
                const float kind = image->shape() == ImageShape::RoundedRect ? 1.0f
                                   : image->shape() == ImageShape::Circle    ? 2.0f
                                                                             : 0.0f;
                // The tint is looked up on the image's own object, so images on a button's
                // children keep their colour, as do texts.
                Emit(screen, local, ButtonTint(object, image->color(), pressed),
                     {kind, rect.width, rect.height, image->cornerRadius()}, pixelsPerUnit);
                ++stats.uiQuads;
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                glyphs_.clear();
                atlas.Layout(text->text(), text->fontSize(), text->alignment(), rect.min(), rect.max(), glyphs_,
                             text->fontFace());
                for (const GlyphAtlas::Quad& g : glyphs_) {
                    const glm::vec2 screen[4] = {toScreen(g.min), toScreen({g.max.x, g.min.y}), toScreen(g.max),
                                                 toScreen({g.min.x, g.max.y})};
                    const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
                    // Kind 3 makes the shader read the local values as atlas coordinates; width,
                    // height and radius go unused.
                    Emit(screen, uv, text->color(), {3.0f, 0.0f, 0.0f, 0.0f}, pixelsPerUnit);
                    ++stats.uiQuads;
                }
            }
        }
    }
    // Children come after their parent's own quads and therefore cover them.
    for (Transform* child : object.transform().children()) Walk(child->sceneObject(), canvas, atlas, pressed, stats);
}

void UiPass::Draw(const std::vector<Canvas*>& canvases, const GlyphAtlas& atlas, const Button* pressed,
                  glm::vec2 screen, DrawStats& stats) {
    // The list is not emptied after drawing, so last time's quads have to go before the walk
    // begins.
    vertices_.clear();
    for (Canvas* canvas : canvases) Walk(canvas->sceneObject(), *canvas, atlas, pressed, stats);
    if (vertices_.empty()) return;
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), screen.x, screen.y);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas.texture());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Grows at least twofold, so a slowly growing UI does not change the buffer's size at every
    // step.
    if (vertices_.size() > capacity_) capacity_ = std::max(vertices_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(vertices_.size() / 3);
    glBindVertexArray(0);
    // Turned back on because this pass switched it off; blending stays on and culling off.
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
