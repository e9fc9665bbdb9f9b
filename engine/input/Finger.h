#pragma once
#include <glm/glm.hpp>

namespace engine {

// One finger on the screen in this frame. Finger 0 is the pointer (the mouse, or the platform's primary touch).
// Positions are screen pixels from the bottom-left corner.
struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    bool set = false;   // touching at the end of this frame's events
    bool down = false;  // went down in this frame
    bool up = false;    // came up in this frame
    // It went down over an interactive UI element; such a finger never reaches the world.
    bool startedOverUi = false;
};

}  // namespace engine
