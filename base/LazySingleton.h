#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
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
        engine::Ref<T>& slot = Slot();
        if (!slot) {
            slot = engine::Ref<T>(static_cast<T*>(this));
            engine::DontDestroyOnLoad(sceneObject());
        }
        if (slot.Get() == static_cast<T*>(this)) {
            OnAwake();
        } else {
            engine::Destroy(sceneObject());
        }
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T>* slot = [] {
            auto* s = new engine::Ref<T>();
            engine::ProcessState::OnReset([s] { s->Reset(); });
            return s;
        }();
        return *slot;
    }
};

}  // namespace Torvin::Base
