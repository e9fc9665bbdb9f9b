#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// How a platform's mouse and touches become the engine's fingers, the same on every platform:
//   the mouse is the pointer and finger 0;
//   touches are fingers: the first touch down while the mouse is up drives finger 0 and the pointer, as on
//   a phone; further touches take the lowest free finger index (up to kMaxFingers at once, more are ignored);
//   a mouse press while a touch holds finger 0 is ignored.
// Positions are the engine's screen pixels (origin bottom-left): the platform converts before calling.
class TouchRouter {
public:
    static constexpr int kMaxFingers = 10;

    void MouseMove(const glm::vec2& at);
    void MouseButton(bool down, const glm::vec2& at);
    // `id` is the platform's name for the touch, unique while it is down.
    void TouchDown(std::int64_t id, const glm::vec2& at);
    void TouchMove(std::int64_t id, const glm::vec2& at);
    void TouchUp(std::int64_t id, const glm::vec2& at);

private:
    int Slot(std::int64_t id, bool claim);

    bool mouseDown_ = false;
    // Engine finger index -> touch id, where used_.
    std::array<std::int64_t, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> used_{};
};

}  // namespace engine
