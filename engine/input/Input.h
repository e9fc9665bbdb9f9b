#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Pointer, finger and key input. The platform (or a test, or a headless script) feeds events at any time; the
// frame's input step turns the events fed since the last one into this frame's state, in the order fed:
//   1. the pointer, fingers and keys take their new state (down / held / up this frame);
//   2. UI buttons click: a finger that goes down on a button and comes up on the same button (topmost under
//      the finger both times, interactable both times) clicks it once;
//   3. onFingerDown is raised, in order, for every finger that went down not over an interactive UI element.
// Finger 0 is the pointer: the primary button going down is finger 0 going down at the pointer, and moving a
// held pointer moves finger 0. Events fed while the step runs (from a click, say) count for the next frame.
class Input {
public:
    static void FeedPointer(const glm::vec2& screen);
    static void FeedButton(bool down);
    static void FeedFingerDown(int index, const glm::vec2& screen);
    static void FeedFingerMove(int index, const glm::vec2& screen);
    static void FeedFingerUp(int index, const glm::vec2& screen);
    static void FeedKey(KeyCode key, bool down);

    static glm::vec2 pointerPosition();
    // The primary button (finger 0): held, went down in this frame, came up in this frame.
    static bool GetButton();
    static bool GetButtonDown();
    static bool GetButtonUp();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Fingers touching now or lifted in this frame, in the order they went down.
    static const std::vector<Finger>& fingers();
    static const Finger* GetFinger(int index);

    // Raised in the input step for each finger that went down not over the UI.
    static Event<const Finger&>& onFingerDown();
};

}  // namespace engine
