#pragma once
#include <memory>

#include "base/Values/BaseValue.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Torvin::Base {

// Forwards a value's notifications to handlers wired by content, while enabled.
template <class T, class D>
class BaseValueListener : public engine::Component {
public:
    // Content-wired handlers first, then handlers added at run time.
    engine::Event<T> onValueChanged;

    void SetValueAsset(std::shared_ptr<D> value) { value_ = std::move(value); }
    const std::shared_ptr<D>& ValueAsset() const { return value_; }

    void OnValueChanged(T value) { onValueChanged.Invoke(value); }
    // Read only while a value asset is set.
    const T& CurrentValue() const { return value_->Value(); }

protected:
    void OnEnable() override {
        if (value_) value_->AddListener(Handler());
    }
    void OnDisable() override {
        if (value_) value_->RemoveListener(Handler());
    }

private:
    typename BaseValue<T>::Listener Handler() { return {this, &BaseValueListener::OnValueChanged}; }

    std::shared_ptr<D> value_;
};

}  // namespace Torvin::Base
