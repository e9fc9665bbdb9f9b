#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine::web {

// The page's canvas with its WebGL2 context (the renderer's GL ES 3.0 subset). The page lays the canvas out
// (filling the page); its drawing buffer follows the laid-out size times the device pixel ratio, and the
// engine's Screen follows the drawing buffer. Its own framebuffer is single-sampled: the renderer multisamples
// into a target of its own.
class WebCanvas {
public:
    // `selector` names the canvas ("#canvas"). On failure returns nullptr with a one-line `error`.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    const std::string& selector() const { return selector_; }
    glm::ivec2 drawableSize() const { return size_; }
    // Brings the drawing buffer and engine::Screen in line with the laid-out size and the pixel ratio (a
    // resize, a turn of the phone, a zoom), and engine::Screen's safe-area insets with the page's. True when
    // the size changed.
    bool UpdateScreen();

    // A page point (CSS pixels from the top-left of the viewport, as events carry them) as the engine's screen
    // point (drawing-buffer pixels from the canvas's bottom-left), and back.
    glm::vec2 FromClient(double clientX, double clientY) const;
    glm::vec2 ToClient(const glm::vec2& screen) const;

private:
    WebCanvas() = default;

    std::string selector_;
    int context_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine::web
