#pragma once
#include <glm/glm.hpp>

namespace engine {

class Button;
class Canvas;
class SceneObject;

// Which UI element a screen point meets. An element is interactive when it carries an enabled Button or an
// enabled Graphic that is a raycast target, and has a RectTransform that covers the point. The topmost is the
// one drawn last: the highest canvas first, then, inside a canvas, later siblings before earlier ones and
// children before their parent.
class UiRaycast {
public:
    // The topmost interactive element at the point, or nullptr.
    static SceneObject* TopmostAt(const glm::vec2& screen);
    // The button a tap at the point would press: the nearest enabled Button on the topmost element or above it
    // (a label or icon on a button presses the button). nullptr when the topmost element is not on a button.
    static Button* ButtonAt(const glm::vec2& screen);
    static Button* ButtonOf(SceneObject* element);
};

}  // namespace engine
