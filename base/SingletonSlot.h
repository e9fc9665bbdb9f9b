#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Torvin::Base::detail {

// The one slot of a singleton class (one per T and kind of singleton), and the creation rule both kinds share:
// the first copy created takes the slot and survives scene loads; a later copy destroys its own scene object.
template <class T, class Kind>
struct SingletonSlot {
    static engine::Ref<T>& Get() {
        static engine::ProcessWide<engine::Ref<T>> slot([](engine::Ref<T>& s) { s.Reset(); });
        return *slot;
    }

    // True when `self` holds the slot after its creation; false when it was a late copy and is going.
    static bool Claim(T& self) {
        engine::Ref<T>& slot = Get();
        if (!slot) {
            slot = engine::Ref<T>(&self);
            engine::DontDestroyOnLoad(self.sceneObject());
        }
        if (slot.Get() == &self) return true;
        engine::Destroy(self.sceneObject());
        return false;
    }
};

}  // namespace Torvin::Base::detail
