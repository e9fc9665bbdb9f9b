#pragma once
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

namespace engine {

// An engine event (a button's click, a value listener's forwarding event). Listeners wired by content are
// called first, in wiring order, then those added at run time, in the order added. The list is fixed when an
// invocation starts: listeners added or removed meanwhile count from the next one. A listener that throws is
// logged and the others still run; a listener whose receiver is destroyed is skipped.
template <class... A>
class Event {
public:
    using Listener = Delegate<void(A...)>;

    void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
    void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    // Removes every run-time entry equal to the listener; wired listeners stay.
    void RemoveListener(const Listener& listener) {
        runtime_.erase(std::remove(runtime_.begin(), runtime_.end(), listener), runtime_.end());
    }
    void RemoveAllListeners() { runtime_.clear(); }

    std::size_t RuntimeListenerCount() const { return runtime_.size(); }
    std::size_t PersistentListenerCount() const { return persistent_.size(); }
    std::size_t CountOf(const Listener& listener) const {
        return static_cast<std::size_t>(std::count(runtime_.begin(), runtime_.end(), listener));
    }

    void Invoke(A... args) {
        const std::size_t n = persistent_.size() + runtime_.size();
        if (n == 0) return;
        // The fixed list of the call: on the stack for the few listeners an event usually has, so that firing
        // allocates nothing.
        if (n <= kInlineCalls) {
            std::array<Listener, kInlineCalls> calls;
            std::copy(runtime_.begin(), runtime_.end(),
                      std::copy(persistent_.begin(), persistent_.end(), calls.begin()));
            Call(calls.data(), n, args...);
            return;
        }
        std::vector<Listener> calls;
        calls.reserve(n);
        calls.insert(calls.end(), persistent_.begin(), persistent_.end());
        calls.insert(calls.end(), runtime_.begin(), runtime_.end());
        Call(calls.data(), n, args...);
    }

private:
    static constexpr std::size_t kInlineCalls = 4;

    static void Call(const Listener* calls, std::size_t n, A... args) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!calls[i].IsCallable()) continue;
            try {
                calls[i](args...);
            } catch (...) {
                Log::CurrentException();
            }
        }
    }

    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace engine
