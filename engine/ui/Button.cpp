/*
 * CanClick() is tested once, before both events, so disabling the button in an AnyClicked()
 * listener does not hold back onClick().
 */
#include "engine/ui/Button.h"

#include "engine/core/ProcessWide.h"

namespace engine {

Event<Button&>& Button::AnyClicked() {
    static ProcessWide<Event<Button&>> any;
    return *any;
}

void Button::Click() {
    if (!CanClick()) return;
    AnyClicked().Invoke(*this);
    onClick_.Invoke();
}

}  // namespace engine
