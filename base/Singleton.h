#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "base/SingletonSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Torvin::Base {

// Base of a component of which one copy serves the whole game and survives scene loads: `class Main :
// public Singleton<Main>`. The first copy created (or found by an earlier Instance read) wins; a later copy
// destroys its own scene object on creation. Subclasses put their creation work in OnAwake.
template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        engine::Ref<T>& slot = Slot();
        if (slot) return slot;
        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.empty()) {
            engine::Log::Error("Can't find any instance of singleton");
            return {};
        }
        if (found.size() > 1) {
            engine::Log::Error("There are more than one instances of singleton: ");
            for (std::size_t i = 0; i < found.size(); ++i) {
                engine::Log::Error("Instance " + std::to_string(i + 1) +
                                   "  GameObject name: " + found[i]->sceneObject().name());
            }
        }
        slot = engine::Ref<T>(found.front());
        engine::DontDestroyOnLoad(found.front()->sceneObject());
        return slot;
    }

    // The copy that holds the slot, without looking for one or logging: for asking whether it is up yet.
    static bool TryGetInstance(engine::Ref<T>& instance) {
        instance = Slot();
        return static_cast<bool>(instance);
    }

protected:
    virtual void OnAwake() {}

    void OnCreate() override {
        if (detail::SingletonSlot<T, Singleton>::Claim(static_cast<T&>(*this))) OnAwake();
    }

private:
    static engine::Ref<T>& Slot() { return detail::SingletonSlot<T, Singleton>::Get(); }
};

}  // namespace Torvin::Base
