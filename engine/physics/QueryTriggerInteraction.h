#pragma once

namespace engine {

// Whether trigger colliders take part in a query.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // as Physics::queriesHitTriggers() says
    Ignore = 1,
    Collide = 2,
};

}  // namespace engine
