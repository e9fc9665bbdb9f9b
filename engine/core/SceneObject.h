#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassCast.h"
#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// One of an object's components with its class kept beside it: a search for a kind of component reads the list,
// not every component on it (in a world no cache holds, each of those would be a wait on memory).
class ComponentSlot {
public:
    explicit ComponentSlot(std::unique_ptr<Component> component);
    Component* get() const { return component_.get(); }
    Component* operator->() const { return component_.get(); }
    Component& operator*() const { return *component_; }
    // The component as a T, or nullptr: ClassCast without reading the component unless it is one.
    template <class T>
    T* As() const {
        return ClassCastOf<T>(component_.get(), *type_);
    }

private:
    std::unique_ptr<Component> component_;
    const std::type_info* type_ = nullptr;
};

// An object placed in a scene: name, layer, own active flag, transform, components in the order added.
class SceneObject : public Object {
    ENGINE_CLASS(SceneObject)

public:
    using ComponentList = PooledVector<ComponentSlot>;

    // A new object at the root of the active scene. Inside a template or scene build it is made detached and
    // wakes when the build is attached.
    static Ref<SceneObject> Create(std::string name = "SceneObject");
    // A new child; live or detached as this object is.
    Ref<SceneObject> CreateChild(std::string name);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layerEpoch_;
    }
    // Grows whenever any object's layer changes: lets a cache of layers (the physics world) skip its scan.
    static std::uint64_t layerEpoch() { return layerEpoch_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The scene this object belongs to (nullptr while detached).
    Scene* scene() const { return scene_; }
    bool IsDetached() const { return detached_; }

    // Adds a component. On a live, active object it wakes at once (OnCreate, then OnEnable).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each parent upwards; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const ComponentList& components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    // False when the move is refused (logged).
    bool BeforeParentChange(SceneObject* newParent);
    void AfterParentChange();
    int RootIndex() const;
    void RefreshActiveInHierarchy();

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool detached_ = false;
    bool farewellDone_ = false;  // OnDisable/OnDestroy of its components have run
    Scene* scene_ = nullptr;
    Transform transform_;
    ComponentList components_;
    std::size_t runtimeIndex_ = 0;
    static inline std::uint64_t layerEpoch_ = 0;
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = c.template As<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = c.template As<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const SceneObject& o) -> void {
        if (!includeInactive && !o.activeInHierarchy_) return;
        // Straight into the one list: a walk over a whole level makes no list per object.
        for (const auto& c : o.components_) {
            if (auto* t = c.template As<T>()) out.push_back(t);
        }
        for (Transform* child : o.transform_.children()) self(self, child->sceneObject());
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (!includeInactive && !o.activeInHierarchy_) continue;
        if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
}

// What a walk over a big tree reads of an object, and of its list of components: asked for apart, some steps
// between, since the list's place is read from the object. Always inlined, as PrefetchBytes must be.
[[gnu::always_inline]] inline void PrefetchObject(const SceneObject& o) { PrefetchBytes(&o, sizeof(SceneObject)); }
[[gnu::always_inline]] inline void PrefetchComponentList(const SceneObject& o) {
    const SceneObject::ComponentList& list = o.components();
    if (!list.empty()) PrefetchBytes(list.data(), list.size() * sizeof(ComponentSlot));
}

// Visits `root` and every object below it, parent before children, each with its depth below `root` (0 for `root`
// itself). Made for big trees (a level of thousands of objects, which no cache holds): the tree is listed first,
// then visited with each object and its list of components asked for a few steps ahead, so that the visit seldom
// waits on memory. The list is made before the first visit: `visit` must leave the tree as it is.
template <class Visit>
void ForEachInTree(const SceneObject& root, Visit&& visit) {
    struct Entry {
        const SceneObject* object;
        std::size_t depth;
    };
    std::vector<Entry> listed;
    std::vector<Entry> pending{{&root, 0}};
    while (!pending.empty()) {
        const Entry e = pending.back();
        pending.pop_back();
        listed.push_back(e);
        const auto& children = e.object->transform().children();
        for (std::size_t k = children.size(); k-- > 0;) pending.push_back({&children[k]->sceneObject(), e.depth + 1});
    }
    constexpr std::size_t kAheadObject = 16;
    constexpr std::size_t kAheadList = 8;
    const std::size_t n = listed.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAheadObject < n) PrefetchObject(*listed[i + kAheadObject].object);
        if (i + kAheadList < n) PrefetchComponentList(*listed[i + kAheadList].object);
        visit(*listed[i].object, listed[i].depth);
    }
}

}  // namespace engine
