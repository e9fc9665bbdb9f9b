#pragma once
#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace Torvin::Base {

// A shared value in a data asset that tells its listeners each time it is set (also when it does not change).
// Nothing of it persists between runs: it starts at the type's default, unset.
template <class T>
class BaseValue : public engine::DataAsset {
public:
    using Listener = engine::Delegate<void(T)>;

    const T& Value() const { return value_; }
    // Stores, marks as set, then calls every listener with the stored value before returning.
    void SetValue(const T& value) {
        value_ = value;
        hasBeenSet_ = true;
        InvokeChangedEvent();
    }
    void SetSilently(const T& value) {
        hasBeenSet_ = true;
        value_ = value;
    }
    bool HasBeenSet() const { return hasBeenSet_; }

    void AddListener(Listener listener) { ChangedEvent().AddListener(std::move(listener)); }
    // Removes every entry of that listener.
    void RemoveListener(const Listener& listener) { ChangedEvent().RemoveListener(listener); }
    std::size_t ListenerCount(const Listener& listener) { return ChangedEvent().CountOf(listener); }

private:
    engine::Event<T>& ChangedEvent() {
        if (!changedEvent_) changedEvent_ = std::make_unique<engine::Event<T>>();
        return *changedEvent_;
    }
    // The list is fixed when a notification starts; a nested set runs its own notification to the end first.
    void InvokeChangedEvent() { ChangedEvent().Invoke(value_); }

    T value_{};
    bool hasBeenSet_ = false;
    std::unique_ptr<engine::Event<T>> changedEvent_;
};

}  // namespace Torvin::Base
