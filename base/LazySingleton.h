#pragma once
#include <string>

#include "engine/core/Component.h"
#include "base/SingletonSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Torvin::Base {

// Like Singleton, for a component that makes itself on first use when the scenes hold none.
template <class T>
class LazySingleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        engine::Ref<T>& slot = Slot();
        if (slot) return slot;
        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        slot = found.empty() ? engine::Ref<T>() : engine::Ref<T>(found.front());
        if (!slot) {
            engine::Ref<engine::SceneObject> made = engine::SceneObject::Create(std::string(T::StaticClassName));
            // Adding it runs its creation hook at once, which takes the slot and calls OnAwake.
            T& component = made->AddComponent<T>();
            slot = engine::Ref<T>(&component);
            engine::DontDestroyOnLoad(*made);
        }
        return slot;
    }

protected:
    virtual void OnAwake() {}

    void OnCreate() override {
        if (detail::SingletonSlot<T, LazySingleton>::Claim(static_cast<T&>(*this))) OnAwake();
    }

private:
    static engine::Ref<T>& Slot() { return detail::SingletonSlot<T, LazySingleton>::Get(); }
};

}  // namespace Torvin::Base
