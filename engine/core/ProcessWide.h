#pragma once
#include <functional>
#include <utility>

#include "engine/core/ProcessState.h"

namespace engine {

// One piece of process-wide state: made when first asked for, and put back to its starting state by every
// ProcessState::Reset(). It lives as a function's static, so it registers its reset on first use:
//
//     Settings& TheSettings() {
//         static ProcessWide<Settings> settings;
//         return *settings;
//     }
//
// By default the value starts value-initialised and a reset assigns a fresh T{}; a slot whose start or reset
// does more (a seed, a capacity kept, the platform's hooks kept) passes its own. A reset runs with the others
// (the latest registered first), or after all of them for state that their resets may still write to (the
// log). The value is never freed, so it outlives every static that may still use it at exit.
template <class T>
class ProcessWide {
public:
    using Step = std::function<void(T&)>;

    ProcessWide() : ProcessWide([](T& value) { value = T{}; }) {}
    explicit ProcessWide(Step reset) : ProcessWide(nullptr, std::move(reset)) {}
    ProcessWide(const Step& start, Step reset, ResetOrder order = ResetOrder::WithTheOthers) : value_(new T()) {
        if (start) start(*value_);
        ProcessState::OnReset([value = value_, reset = std::move(reset)] { reset(*value); }, order);
    }
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }

private:
    T* value_;
};

}  // namespace engine
