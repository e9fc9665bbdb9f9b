/*
 * Delivers a click to process-wide listeners, then to the button's own.
 */
#include "engine/ui/Button.h"

#include "engine/core/ProcessState.h"

namespace engine {

Event<Button&>& Button::AnyClicked() {
    static Event<Button&>* any = [] {
        auto* e = new Event<Button&>;
        // Emptied in place, so references handed out earlier stay valid.
        ProcessState::OnReset([e] { *e = Event<Button&>{}; });
        return e;
    }();
    return *any;
}

void Button::Click() {
    if (!CanClick()) return;
    AnyClicked().Invoke(*this);
    onClick_.Invoke();
}

}  // namespace engine
