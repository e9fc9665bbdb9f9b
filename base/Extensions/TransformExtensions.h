#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Torvin::Base {

struct TransformExtensions {
    // The T on the named child (a direct child, or a "/"-separated path); a name that matches nothing throws.
    template <class T>
    static T* Find(const engine::Transform& t, std::string_view name) {
        engine::Transform* child = t.Find(name);
        if (!child) throw engine::NullReferenceException("No child named " + std::string(name));
        return child->sceneObject().GetComponent<T>();
    }

    // Every renderer on trans's object and on its descendants that are active in the hierarchy; an inactive
    // object and everything below it keep their sorting layers.
    static void SetSortingLayerRecursive(engine::Transform& trans, std::string_view name);
    // Every object of the subtree, inactive ones included, parent before children.
    static void SetLayerRecursive(engine::Transform& trans, int layer);
    static void SetLocalScaleX(engine::Transform& trans, float localscaleX);
    static void SetPositionAndRotation(engine::Transform& trans, const engine::Transform& other);
    // Takes other's world pose as trans's local pose (the two agree when other has no parent).
    static void SetLocalPositionAndRotation(engine::Transform& trans, const engine::Transform& other);
};

}  // namespace Torvin::Base
