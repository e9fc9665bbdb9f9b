#include "engine/core/Object.h"

namespace engine {

// Refs keep the liveness record after the object is gone; it goes back to the pool with the last of them.
Object::Object() : liveness_(std::allocate_shared<Liveness>(ObjectAllocator<Liveness>())) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace engine
