#pragma once
#include <cstdint>

#include "base/Events/IEvent.h"
#include "engine/core/Ref.h"

class Brick;

namespace Torvin::Events {

// A taken brick has just landed on a lorry.
struct SomeBrickRemoved : IEvent {
    SomeBrickRemoved() = default;
    explicit SomeBrickRemoved(engine::Ref<Brick> brick) : brick(std::move(brick)) {}
    engine::Ref<Brick> brick;
};

// A lane has been bought.
struct LorryBought : IEvent {};

// The coin balance changed by `difference` (negative when coins were spent) to `amount`.
struct CoinsChanged : IEvent {
    CoinsChanged() = default;
    CoinsChanged(std::int32_t difference, std::int32_t amount) : difference(difference), amount(amount) {}
    std::int32_t difference = 0;
    std::int32_t amount = 0;
};

}  // namespace Torvin::Events
