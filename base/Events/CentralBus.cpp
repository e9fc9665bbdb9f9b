#include "base/Events/CentralBus.h"

#include "engine/core/ProcessWide.h"

namespace Torvin::Events {

CentralBus::Bus& CentralBus::TheBus() {
    // Made before anything raises or subscribes, and kept for the whole run.
    static engine::ProcessWide<Bus> bus([](Bus& b) {
        b.lists.clear();
        b.deferred.clear();
        b.running = 0;
    });
    return *bus;
}

}  // namespace Torvin::Events
