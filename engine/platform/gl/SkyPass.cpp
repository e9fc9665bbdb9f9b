/*
 * Paints a sky gradient over the frame from a view's inverse matrix and eye position, with one
 * triangle generated in the vertex shader. It draws without a depth test, so it covers whatever
 * colour is already there and must come before the things that stand in front of it.
 */
#include "engine/platform/gl/SkyPass.h"

#include <string>

#include "engine/platform/gl/MeshPass.h"

namespace engine::gl {
namespace {

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which encloses the whole clip square.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uEye;
}
)";

constexpr const char* kSkyFragment = R"(
uniform vec3 uZenith;
uniform vec3 uHaze;
in vec3 vRay;
out vec4 fragColor;
void main() {
    float up = max(normalize(vRay).y, 0.0);
    vec3 sky = mix(uHaze, uZenith, pow(up, 0.55));
    fragColor = vec4(pow(sky, vec3(1.0 / 2.2)), 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() {
    program_.Build("sky", kSkyVertex, kSkyFragment);
    // The core profile draws only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(const View& view, DrawStats& stats) {
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(program_.Uniform("uEye"), 1, &view.eye.x);
    glUniform3fv(program_.Uniform("uZenith"), 1, &kZenith.x);
    glUniform3fv(program_.Uniform("uHaze"), 1, &kHaze.x);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth clears obey this mask too, so it must be on again. Depth test, blending and culling
    // stay off for the next pass to set.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.triangles += 1;
}

}  // namespace engine::gl
