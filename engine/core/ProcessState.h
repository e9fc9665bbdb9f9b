#pragma once
#include <functional>

namespace engine {

// Process-wide state (the runtime, the bus, singleton slots, the random source, ...) registers a reset here
// the first time it is used. Tests call ProcessState::Reset() before each test: the one call that puts the
// whole process back to its starting state.
class ProcessState {
public:
    static void OnReset(std::function<void()> reset);
    static void Reset();
};

}  // namespace engine
