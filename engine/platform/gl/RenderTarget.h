#pragma once
#include <vector>

#include "engine/platform/gl/Gl.h"
#include <glm/glm.hpp>

namespace engine::gl {

// Where a frame is drawn: a multisampled colour + depth/stencil framebuffer (4x where the GL allows), resolved
// into a plain one that is shown in the window and read for screenshots. Falls back to the window's own
// framebuffer when framebuffers cannot be made.
class RenderTarget {
public:
    explicit RenderTarget(int wantedSamples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the drawing framebuffer at this size, remaking it when the size changed.
    void Begin(glm::ivec2 size);
    // Resolves the samples and copies the frame into the window's framebuffer.
    void Finish();
    // The last finished frame as RGBA8 rows, top row first.
    std::vector<unsigned char> ReadPixels(glm::ivec2& size) const;

    int samples() const { return samples_; }
    glm::ivec2 size() const { return size_; }

private:
    void Make(glm::ivec2 size);
    void Free();

    int wanted_;
    int samples_ = 0;
    bool usable_ = true;
    glm::ivec2 size_{0};
    GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, resolveRb_ = 0;
};

}  // namespace engine::gl
