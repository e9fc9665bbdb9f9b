#include "base/Events/CentralBus.h"

#include "engine/core/ProcessState.h"

namespace Torvin::Events {

CentralBus::Bus& CentralBus::TheBus() {
    // Made before anything raises or subscribes, and kept for the whole run.
    static Bus* bus = [] {
        auto* b = new Bus();
        engine::ProcessState::OnReset([b] {
            b->lists.clear();
            b->deferred.clear();
            b->running = 0;
        });
        return b;
    }();
    return *bus;
}

}  // namespace Torvin::Events
