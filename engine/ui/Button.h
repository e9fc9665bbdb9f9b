#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A UI button: a tap that goes down and comes up on it, with it the topmost UI element both times, clicks it
// once (see Input). It catches pointers over its RectTransform's rectangle even when it is not interactable;
// then it just does not click.
class Button : public Component {
    ENGINE_CLASS(Button)

public:
    Event<>& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Whether a tap on it now would click it.
    bool CanClick() const { return interactable_ && IsActiveAndEnabled() && !IsDestroying(); }
    // Clicks as a tap does; does nothing when it cannot click.
    void Click();

    // Heard on every click of any button, before the button's own listeners (a click sound needs no wiring
    // on each button). Process-wide.
    static Event<Button&>& AnyClicked();

private:
    Event<> onClick_;
    bool interactable_ = true;
};

}  // namespace engine
