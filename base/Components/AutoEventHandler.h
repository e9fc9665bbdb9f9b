#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace Torvin::Base {

// A callback attached to an engine event for as long as a game mode is current.
struct AutoEventHandler {
    AutoEventHandler(engine::Event<>& engineEvent, engine::Delegate<void()> engineAction)
        : engineEvent(&engineEvent), engineAction(std::move(engineAction)) {}

    // Equal when they name the same event object and callbacks to the same method of the same object.
    bool operator==(const AutoEventHandler& other) const {
        return engineEvent == other.engineEvent && engineAction == other.engineAction;
    }

    engine::Event<>* const engineEvent;
    const engine::Delegate<void()> engineAction;
};

}  // namespace Torvin::Base
