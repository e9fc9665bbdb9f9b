#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Torvin::Base {

struct ComponentExtensions {
    // The first T on a direct child's own object (active or not), in child order; c's own object is not searched.
    template <class T>
    static T* GetComponentInDirectChildren(const engine::Component& c) {
        for (engine::Transform* child : c.transform().children()) {
            if (T* t = child->sceneObject().GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // The first T of every direct child that has one, in child order.
    template <class T>
    static std::vector<T*> GetComponentsInDirectChildren(const engine::Component& c) {
        std::vector<T*> out;
        for (engine::Transform* child : c.transform().children()) {
            if (T* t = child->sceneObject().GetComponent<T>()) out.push_back(t);
        }
        return out;
    }

    template <class T>
    static bool TryGetComponentInParent(const engine::Component& c, T*& value, bool includeInactive = false) {
        value = c.GetComponentInParent<T>(includeInactive);
        return value != nullptr;
    }

    template <class T>
    static bool TryGetComponentInChildren(const engine::Component& c, T*& value, bool includeInactive = false) {
        value = c.GetComponentInChildren<T>(includeInactive);
        return value != nullptr;
    }

    static bool CompareLayer(const engine::Component& c, int layer) { return c.sceneObject().layer() == layer; }

    template <class T>
    static bool HasComponent(const engine::Component& c) {
        return c.GetComponent<T>() != nullptr;
    }
};

}  // namespace Torvin::Base
