#pragma once
#include <glm/glm.hpp>

#include "engine/input/TouchRouter.h"

namespace engine::web {

class WebCanvas;

// The page's mouse, touches (every finger) and keys into the engine's input feed, by the rules of
// engine::TouchRouter, as the desktop's pump does: a press on the canvas, its moves and its release anywhere on
// the page; touches that start on the canvas; keys by what is printed on them. Positions become the engine's
// screen pixels, origin bottom-left. The page's own handling of those events (scrolling, zooming, the mouse
// events a browser makes up after a touch) is stopped.
class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    const WebCanvas& canvas() const { return canvas_; }
    TouchRouter& router() { return router_; }

    // Puts a mouse press or release at `screen` into the page's event queue on the canvas, as the browser does
    // for a person at the mouse: it reaches the game through the same handlers as a real click.
    void DispatchMouse(const glm::vec2& screen, bool down) const;

private:
    // Registers the handlers, or removes them.
    void Listen(bool on);

    const WebCanvas& canvas_;
    TouchRouter router_;
};

}  // namespace engine::web
