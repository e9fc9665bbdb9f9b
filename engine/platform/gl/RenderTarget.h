#pragma once
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

namespace engine::gl {

// Where a frame is drawn: a multisampled colour + depth/stencil framebuffer (as many samples as asked where the GL allows), resolved
// into a plain one that is shown in the window and read for screenshots. Falls back to the window's own
// framebuffer when framebuffers cannot be made.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the drawing framebuffer at this size with up to `wantedSamples` (0: none), remaking it when either
    // changed.
    void Begin(glm::ivec2 size, int wantedSamples);
    // Resolves the samples and copies the frame into the window's framebuffer.
    void Finish();
    // The last finished frame as RGBA8 rows, top row first.
    std::vector<unsigned char> ReadPixels(glm::ivec2& size) const;

    int samples() const { return samples_; }
    glm::ivec2 size() const { return size_; }

private:
    void Make(glm::ivec2 size);
    bool MakeWith(glm::ivec2 size, int samples);
    void Free();

    int wanted_ = -1;
    int samples_ = 0;
    bool usable_ = true;
    glm::ivec2 size_{0};
    GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, resolveRb_ = 0;
};

}  // namespace engine::gl
