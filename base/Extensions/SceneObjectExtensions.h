/*
 * Looks for an existing T on the object first and adds one only when none is found.
 */
#pragma once
#include "engine/core/SceneObject.h"

namespace Torvin::Base {

struct SceneObjectExtensions {
    template <class T>
    static T& AddOrGetComponent(engine::SceneObject& o) {
        if (T* existing = o.GetComponent<T>()) return *existing;
        return o.AddComponent<T>();
    }
};

}  // namespace Torvin::Base
