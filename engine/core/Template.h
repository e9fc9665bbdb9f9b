#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A stored object tree that copies are made from. The builder fills a fresh detached root (adding components
// and children) and returns the root's T. A template knows its class without building.
template <class T>
class Template {
public:
    using Builder = std::function<T&(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : name_(std::move(name)), className_(T::StaticClassName), type_(typeid(T)), builder_(std::move(builder)) {}

    // A template of a derived class serves where its base is asked for; it keeps its own class.
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Template(const Template<U>& derived)
        : name_(derived.name()), className_(derived.ClassName()), type_(derived.Type()) {
        auto inner = derived.builder();
        if (inner) builder_ = [inner](SceneObject& root) -> T& { return inner(root); };
    }

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& name() const { return name_; }
    std::string_view ClassName() const { return className_; }
    std::type_index Type() const { return type_; }
    const Builder& builder() const { return builder_; }

    // Builds a detached copy: nothing in it wakes until it is attached.
    Ref<T> BuildDetached() const {
        if (!builder_) throw NullReferenceException("The template " + std::string(T::StaticClassName) + " is not set");
        Runtime& rt = Runtime::Get();
        rt.BeginDetachedBuild();
        Ref<SceneObject> root = SceneObject::Create(name_);
        try {
            T& built = builder_(*root);
            rt.EndDetachedBuild();
            return Ref<T>(built);
        } catch (...) {
            rt.EndDetachedBuild();
            // A half-built tree never woke: it goes without a hook, and refs into it read absent.
            if (root) rt.DiscardTemplateBuild(*root);
            throw;
        }
    }

private:
    std::string name_;
    std::string_view className_ = T::StaticClassName;
    std::type_index type_ = typeid(T);
    Builder builder_;
};

// Makes a copy of a template at a world pose, attaches it (under `parent`, or at the root of the active scene)
// and wakes it: each object parent before children, each component in order, OnCreate then OnEnable.
template <class T>
Ref<T> Instantiate(const Template<T>& fab, const glm::vec3& position, const glm::quat& rotation,
                   SceneObject* parent = nullptr) {
    Ref<T> made = fab.BuildDetached();
    if (parent) {
        const Transform& p = parent->transform();
        Runtime::Get().AttachAndWake(made->sceneObject(), *parent, p.InverseTransformPoint(position),
                                     glm::inverse(p.rotation()) * rotation);
    } else {
        made->transform().SetLocalPositionAndRotation(position, rotation);
        Runtime::Get().AttachAndWake(made->sceneObject(), nullptr);
    }
    return made;
}

// A copy at the template's own local pose, under `parent` or at the scene root.
template <class T>
Ref<T> Instantiate(const Template<T>& fab, SceneObject* parent = nullptr) {
    Ref<T> made = fab.BuildDetached();
    Runtime::Get().AttachAndWake(made->sceneObject(), parent);
    return made;
}

}  // namespace engine
