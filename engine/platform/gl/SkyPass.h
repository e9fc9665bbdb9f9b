#pragma once
#include <glm/glm.hpp>

#include "engine/platform/gl/DrawStats.h"
#include "engine/platform/gl/Gl.h"
#include "engine/platform/gl/GlProgram.h"

namespace engine::gl {

struct View;

// The sky behind a camera that draws it: a gradient from the zenith's blue down to a pale haze at the horizon,
// and the same haze below the horizon, where the far ground has faded into it. One triangle over the whole
// frame at the far plane, so no corner shows the clear colour at any aspect.
class SkyPass {
public:
    // Linear colours. The lit pass fades far surfaces into kHaze, so the ground meets the sky without a seam.
    static constexpr glm::vec3 kZenith{0.13f, 0.34f, 0.72f};
    static constexpr glm::vec3 kHaze{0.62f, 0.74f, 0.84f};
    // Where far surfaces begin and end fading into the haze, in world units from the eye.
    static constexpr float kFogStart = 70.0f;
    static constexpr float kFogEnd = 320.0f;

    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Draw(const View& view, DrawStats& stats);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace engine::gl
