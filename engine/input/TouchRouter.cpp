/*
 * Turns mouse and touch events into Input calls. Slot ties each touch id to a finger index: a down
 * event claims one, while move and up events only look it up. Index 0 feeds the pointer and
 * button, the others feed finger calls.
 */
#include "engine/input/TouchRouter.h"

#include <cstddef>

#include "engine/input/Input.h"

namespace engine {

void TouchRouter::MouseMove(const glm::vec2& at) { Input::FeedPointer(at); }

void TouchRouter::MouseButton(bool down, const glm::vec2& at) {
    if (down && used_[0]) return;  // a touch already holds finger 0
    Input::FeedPointer(at);
    mouseDown_ = down;
    Input::FeedButton(down);
}

// An id that already holds a finger gets the same index back even when claiming, so a repeated
// down takes no second finger. Returns -1 for an unknown id without claim, or when no finger is
// free.
int TouchRouter::Slot(std::int64_t id, bool claim) {
    for (std::size_t i = 0; i < kMaxFingers; ++i) {
        if (used_[i] && fingers_[i] == id) return static_cast<int>(i);
    }
    if (!claim) return -1;
    // Finger 0 is the mouse's while its button is held.
    for (std::size_t i = mouseDown_ ? 1 : 0; i < kMaxFingers; ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TouchRouter::TouchDown(std::int64_t id, const glm::vec2& at) {
    const int slot = Slot(id, true);
    if (slot < 0) return;
    if (slot == 0) {
        Input::FeedPointer(at);
        Input::FeedButton(true);
    } else {
        Input::FeedFingerDown(slot, at);
    }
}

void TouchRouter::TouchMove(std::int64_t id, const glm::vec2& at) {
    const int slot = Slot(id, false);
    if (slot < 0) return;
    if (slot == 0) Input::FeedPointer(at);
    else Input::FeedFingerMove(slot, at);
}

void TouchRouter::TouchUp(std::int64_t id, const glm::vec2& at) {
    const int slot = Slot(id, false);
    if (slot < 0) return;
    if (slot == 0) {
        Input::FeedPointer(at);
        Input::FeedButton(false);
    } else {
        Input::FeedFingerUp(slot, at);
    }
    // Released after the up is fed. If touches hold 0 and 1 and the first lifts, the next one
    // takes 0 and the other keeps 1.
    used_[static_cast<std::size_t>(slot)] = false;
}

}  // namespace engine
