#include "engine/camera/Screen.h"

#include <algorithm>

#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    glm::vec4 safeInsets{0.0f};
};

ScreenState& State() {
    // A test that resizes the screen must not leak its shape into the next one; the platform sets the size again
    // on every window change.
    static ProcessWide<ScreenState> st;
    return *st;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
glm::vec2 Screen::size() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

glm::vec4 Screen::safeInsets() { return State().safeInsets; }
void Screen::SetSafeInsets(const glm::vec4& leftBottomRightTop) { State().safeInsets = glm::max(leftBottomRightTop, 0.0f); }

}  // namespace engine
