/*
 * Queues input events as they are fed and turns them into per-frame state once a frame, in the
 * order fed. Applying an event updates the pointer, fingers or keys and only notes clicks and
 * finger-downs. Those are raised after the whole queue is applied, clicks first, so handlers see
 * the frame's final state. The static Input functions all go through one system object, created
 * and registered with the runtime at the first call.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

// The Feed functions fill this by position, so the order of the fields matters. Which fields count
// depends on the kind: a Button event carries no position, for example.
struct InputEvent {
    enum class Kind { Pointer, Button, FingerDown, FingerMove, FingerUp, Key };
    Kind kind;
    int index = 0;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    bool down = false;
};

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

class InputSystem final : public FrameSystem {
public:
    InputSystem() {
        queue_.reserve(64);
        processing_.reserve(64);
        fingers_.reserve(10);
        pressed_.reserve(10);
        clicks_.reserve(10);
        downs_.reserve(10);
    }

    void Feed(const InputEvent& e) { queue_.push_back(e); }

    void Input() override {
        // Hit tests below must see this frame's screen shape and canvas placement.
        Canvas::UpdateAllLayouts();
        BeginFrame();
        // Events fed from here on go into the other, empty buffer and wait for the next frame, so
        // the loop never runs over a vector that is growing. Swapping also keeps both buffers'
        // memory.
        processing_.swap(queue_);
        for (const InputEvent& e : processing_) Apply(e);
        processing_.clear();
        for (std::size_t i = 0; i < clicks_.size(); ++i) {
            if (Button* b = clicks_[i].Get()) b->Click();
        }
        clicks_.clear();
        for (std::size_t i = 0; i < downs_.size(); ++i) {
            // A copy, so it stays valid if a handler causes downs_ to be cleared. It shows the
            // finger as it went down: after a tap within one frame it still has set true, while
            // the entry in fingers_ has it false.
            const Finger finger = downs_[i];
            onFingerDown_.Invoke(finger);
        }
        downs_.clear();
    }

    void Reset() override {
        queue_.clear();
        processing_.clear();
        fingers_.clear();
        pressed_.clear();
        clicks_.clear();
        downs_.clear();
        pointer_ = glm::vec2(0.0f);
        held_.fill(false);
        wentDown_.fill(false);
        wentUp_.fill(false);
        onFingerDown_ = Event<const Finger&>{};
    }

    glm::vec2 pointer_{0.0f};
    std::vector<Finger> fingers_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> wentDown_{};
    std::array<bool, kKeyCount> wentUp_{};
    Event<const Finger&> onFingerDown_;

    const Finger* Find(int index) const {
        for (const Finger& f : fingers_) {
            if (f.index == index) return &f;
        }
        return nullptr;
    }

private:
    // Must run before any event is applied, or it would wipe this frame's edges. A lifted finger
    // is removed here, one frame after its release, so its up flag can be seen for a whole frame.
    // Going backwards keeps the indices still to be visited valid, and pressed_ loses the same
    // index to stay parallel.
    void BeginFrame() {
        for (std::size_t i = fingers_.size(); i-- > 0;) {
            if (!fingers_[i].set) {
                fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
                pressed_.erase(pressed_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        for (Finger& f : fingers_) f.down = f.up = false;
        wentDown_.fill(false);
        wentUp_.fill(false);
    }

    // Returns the size of fingers_ when the finger is unknown, which is also the index that Down's
    // new entry gets.
    std::size_t Slot(int index) {
        for (std::size_t i = 0; i < fingers_.size(); ++i) {
            if (fingers_[i].index == index) return i;
        }
        return fingers_.size();
    }

    void Apply(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::Pointer:
                pointer_ = e.position;
                Move(0, e.position);
                break;
            case InputEvent::Kind::Button:
                // Uses the pointer as it stands at this point in the queue, so a move fed after
                // the button does not change where the press lands.
                if (e.down) Down(0, pointer_);
                else Up(0, pointer_);
                break;
            case InputEvent::Kind::FingerDown: Down(e.index, e.position); break;
            case InputEvent::Kind::FingerMove: Move(e.index, e.position); break;
            case InputEvent::Kind::FingerUp: Up(e.index, e.position); break;
            case InputEvent::Kind::Key: {
                const auto k = static_cast<std::size_t>(e.key);
                if (k == 0 || k >= kKeyCount) break;
                // A repeated down for a held key makes no new edge. A key pressed and released
                // within one frame ends up not held, but with both edges set.
                if (e.down && !held_[k]) held_[k] = wentDown_[k] = true;
                if (!e.down && held_[k]) {
                    held_[k] = false;
                    wentUp_[k] = true;
                }
                break;
            }
        }
    }

    void Down(int index, const glm::vec2& at) {
        if (index == 0) pointer_ = at;
        std::size_t slot = Slot(index);
        if (slot < fingers_.size() && fingers_[slot].set) {
            fingers_[slot].screenPosition = at;  // a repeated down is only a move
            return;
        }
        if (slot == fingers_.size()) {
            fingers_.emplace_back();
            pressed_.emplace_back();
        }
        // A finger lifted earlier in this frame and put down again keeps its entry and both edges.
        Finger& f = fingers_[slot];
        f.index = index;
        f.screenPosition = f.startScreenPosition = at;
        f.set = f.down = true;
        SceneObject* top = UiRaycast::TopmostAt(at);
        f.startedOverUi = top != nullptr;
        Button* button = UiRaycast::ButtonOf(top);
        // A button that cannot be clicked at the press is not remembered, so it gets no click even
        // if it becomes clickable before the release. The finger still counts as started over the
        // UI.
        pressed_[slot] = (button && button->CanClick()) ? button : nullptr;
        if (!f.startedOverUi) downs_.push_back(f);
    }

    void Move(int index, const glm::vec2& at) {
        if (index == 0) pointer_ = at;
        const std::size_t slot = Slot(index);
        if (slot < fingers_.size() && fingers_[slot].set) fingers_[slot].screenPosition = at;
    }

    // An up for a finger that is not down changes nothing but the pointer. The click is only
    // queued here, and needs the same button under the finger as at the press.
    void Up(int index, const glm::vec2& at) {
        if (index == 0) pointer_ = at;
        const std::size_t slot = Slot(index);
        if (slot == fingers_.size() || !fingers_[slot].set) return;
        Finger& f = fingers_[slot];
        f.screenPosition = at;
        f.set = false;
        f.up = true;
        if (Button* pressed = pressed_[slot].Get()) {
            Button* released = UiRaycast::ButtonAt(at);
            if (released == pressed && pressed->CanClick()) clicks_.push_back(pressed);
        }
        pressed_[slot].Reset();
    }

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> processing_;
    std::vector<Ref<Button>> pressed_;  // parallel to fingers_
    std::vector<Ref<Button>> clicks_;
    std::vector<Finger> downs_;
};

InputSystem& System() {
    static InputSystem* system = [] {
        auto* s = new InputSystem;
        Runtime::Get().AddSystem(s, SystemRank::Input);
        return s;
    }();
    return *system;
}

// Codes out of range share slot 0, which Apply never sets, so asking for one gives false.
std::size_t KeyIndex(KeyCode key) {
    const auto k = static_cast<std::size_t>(key);
    return k < kKeyCount ? k : 0;
}

}  // namespace

void Input::FeedPointer(const glm::vec2& screen) { System().Feed({InputEvent::Kind::Pointer, 0, screen}); }
void Input::FeedButton(bool down) {
    System().Feed({InputEvent::Kind::Button, 0, {}, KeyCode::None, down});
}
void Input::FeedFingerDown(int index, const glm::vec2& screen) {
    System().Feed({InputEvent::Kind::FingerDown, index, screen});
}
void Input::FeedFingerMove(int index, const glm::vec2& screen) {
    System().Feed({InputEvent::Kind::FingerMove, index, screen});
}
void Input::FeedFingerUp(int index, const glm::vec2& screen) {
    System().Feed({InputEvent::Kind::FingerUp, index, screen});
}
void Input::FeedKey(KeyCode key, bool down) { System().Feed({InputEvent::Kind::Key, 0, {}, key, down}); }

glm::vec2 Input::pointerPosition() { return System().pointer_; }

bool Input::GetButton() {
    const Finger* f = System().Find(0);
    return f && f->set;
}
// After a press and release within one frame, this and GetButtonUp are both true while GetButton
// is false.
bool Input::GetButtonDown() {
    const Finger* f = System().Find(0);
    return f && f->down;
}
bool Input::GetButtonUp() {
    const Finger* f = System().Find(0);
    return f && f->up;
}

bool Input::GetKey(KeyCode key) { return System().held_[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return System().wentDown_[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return System().wentUp_[KeyIndex(key)]; }

// The live list, not a copy. The next input step may add or erase entries, so neither references
// into it nor pointers from GetFinger should be kept across frames.
const std::vector<Finger>& Input::fingers() { return System().fingers_; }
const Finger* Input::GetFinger(int index) { return System().Find(index); }

// Handlers added here are dropped when the system is reset, and have to be added again after that.
Event<const Finger&>& Input::onFingerDown() { return System().onFingerDown_; }

}  // namespace engine
