#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;

// A behaviour attached to a scene object. Every hook is optional; the engine calls them in the frame order
// (see Runtime). Do set-up in OnCreate, not in the constructor: the owner is not known until then.
class Component : public Object {
public:
    // The per-frame hooks, as bits of DeclaredHooks().
    enum Hook : unsigned { kFirstFrameHook = 1, kFrameHook = 2, kAfterFrameHook = 4, kPhysicsStepHook = 8 };

    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Which of its class this one is, from 1, in the order AddComponent made them since the process state
    // was last reset: a number that tools can show and that stays the same from run to run.
    std::size_t classOrdinal() const { return classOrdinal_; }
    // Enabled, on an active object, woken and not being destroyed: the state in which hooks run.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine's body at once up to its first wait. The routine belongs to this component: it stops
    // for good when the component is destroyed or its scene object is deactivated.
    RoutineRef StartRoutine(Routine routine);
    void StopRoutine(const RoutineRef& routine);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}
    virtual void OnDestroy() {}
    // Not a hook of the frame: the engine tells a component at once when Destroy has marked it (itself, or the
    // object it is on), for the systems that keep their own copy of what they may still see.
    virtual void OnMarkedDestroying() {}

private:
    friend class Runtime;
    friend class SceneObject;

    static std::size_t NextOrdinal(std::string_view className);
    // Destroy's mark on it, and the word to it that it is marked: every way of being destroyed goes through here.
    void MarkDestroying() {
        MarkDestroyingFlag();
        OnMarkedDestroying();
    }

    // The flags first, in the base's tail, and the hook bits in a byte: the whole header is one cache line's
    // worth, the part of a component that the walks over a world of thousands read.
    bool enabled_ = true;
    bool created_ = false;       // OnCreate has run
    bool enableState_ = false;   // OnEnable has run and OnDisable not since
    bool firstFrameDone_ = false;
    std::uint8_t hooks_ = 0;  // DeclaredHooks(), read once when registered
    // 32 bits each: a scene has far fewer components than that, and a pile has thousands of them, whose frame
    // loop and walks read them from memory.
    std::uint32_t runtimeIndex_ = 0;
    std::uint32_t classOrdinal_ = 0;
    // Its place in each of the runtime's per-hook lists (first frame pending, frame, after frame, physics step).
    std::uint32_t hookIndex_[4] = {0, 0, 0, 0};
    SceneObject* owner_ = nullptr;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
