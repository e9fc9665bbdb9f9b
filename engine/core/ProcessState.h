#pragma once
#include <functional>

namespace engine {

enum class ResetOrder {
    WithTheOthers,   // the latest registered first: later state may depend on earlier (the runtime comes first)
    AfterTheOthers,  // once every other reset has run: state the others' resets may still write to (the log)
};

// Process-wide state (the runtime, the bus, singleton slots, the random source, the log, ...) registers its
// reset here the first time it is used, through ProcessWide (engine/core/ProcessWide.h). ProcessState::Reset()
// is the one call that puts the whole process back to its starting state: the tests make it before each test,
// and a second game in one process after it plays as the first one did.
class ProcessState {
public:
    static void OnReset(std::function<void()> reset, ResetOrder order = ResetOrder::WithTheOthers);
    static void Reset();
};

}  // namespace engine
