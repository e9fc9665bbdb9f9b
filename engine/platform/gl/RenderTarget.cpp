/*
 * Keeps two framebuffers of one size: a multisampled one that the frame is drawn into, and a plain
 * one that its samples are resolved into. Begin binds the first, remaking both when the request
 * changes; Finish resolves and copies to the window; ReadPixels reads the resolved copy, so it has
 * to follow Finish. Once even an unsampled pair fails, usable_ stays false and all three work on
 * framebuffer 0 instead.
 */
#include "engine/platform/gl/RenderTarget.h"

#include <algorithm>

namespace engine::gl {

RenderTarget::~RenderTarget() { Free(); }

// Zeroing the names lets this run again on a partly built or already freed set, as MakeWith, Make
// and the destructor do.
void RenderTarget::Free() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    for (GLuint rb : rbs) {
        if (rb) glDeleteRenderbuffers(1, &rb);
    }
    drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = 0;
}

void RenderTarget::Make(glm::ivec2 size) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A device that cannot multisample this frame draws it without: the edges go, the picture stays.
    const int asked = std::clamp(wanted_, 0, static_cast<int>(maxSamples));
    // With 8 wanted and a limit of 4, this tries 4, then 0. When asked is already 0, the break
    // avoids a second identical try.
    for (const int samples : {asked, 0}) {
        if (MakeWith(size, samples)) return;
        if (samples == 0) break;
    }
    Free();
    usable_ = false;
    samples_ = 0;
}

bool RenderTarget::MakeWith(glm::ivec2 size, int samples) {
    Free();
    size_ = size;
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    // What the GL gave, which may be more than asked (never fewer unless it fails).
    GLint given = 0;
    // Queries the bound renderbuffer, so it has to come before depthRb_ is bound.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    samples_ = static_cast<int>(given);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Asks for the same sample count as the colour buffer, since attachments with differing counts
    // make the framebuffer incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    const bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A GL error left by a refused sample count would otherwise be read by the next check.
    while (glGetError() != GL_NO_ERROR) {
    }
    return drawOk && resolveOk;
}

void RenderTarget::Begin(glm::ivec2 size, int wantedSamples) {
    size = glm::max(size, glm::ivec2(1));
    // Compares with the count requested, not the count given: a device that gives 4 for 8 would
    // otherwise rebuild every frame.
    if (usable_ && (size != size_ || !drawFbo_ || wantedSamples != wanted_)) {
        wanted_ = wantedSamples;
        Make(size);
    }
    // Make is skipped when usable_ is false, yet ReadPixels still needs the current size.
    size_ = size;
    glBindFramebuffer(GL_FRAMEBUFFER, usable_ ? drawFbo_ : 0);
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::Finish() {
    if (!usable_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Averages the samples; a multisampled source needs source and target rectangles of equal
    // size.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<unsigned char> RenderTarget::ReadPixels(glm::ivec2& size) const {
    size = size_;
    std::vector<unsigned char> rows(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Before the first Begin size_ is 0 by 0, and there is nothing to read.
    if (rows.empty()) return rows;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, usable_ ? resolveFbo_ : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom-up; images run top-down.
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    // Swaps rows in pairs from the outside in: of 5 rows, 0 trades with 4, 1 with 3, and 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(rows.begin() + static_cast<long>(static_cast<std::size_t>(y) * stride),
                         rows.begin() + static_cast<long>(static_cast<std::size_t>(y + 1) * stride),
                         rows.begin() + static_cast<long>(static_cast<std::size_t>(size.y - 1 - y) * stride));
    }
    return rows;
}

}  // namespace engine::gl
