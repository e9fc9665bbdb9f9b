#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;
class SceneLoader;

// Where in a frame the runtime is. A frame runs these in order; outside a frame it is Idle.
enum class FramePhase {
    Idle,
    SceneLoading,
    Input,
    Physics,
    FirstFrame,
    Frame,
    Routines,
    Tweens,
    Animation,
    AfterFrame,
    Render,
    EndOfFrame,
    Destruction,
};

// An engine module that takes part in the frame (input, physics, tweens, animators, camera rig, renderer).
// Systems are registered once for the process and are told to forget their state on a process reset.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Input() {}
    // After the components' OnPhysicsStep of one fixed step.
    virtual void PhysicsStep() {}
    virtual void Tweens() {}
    virtual void Animation() {}
    virtual void AfterFrame() {}
    virtual void Render() {}
    virtual void Reset() {}
};

// The engine's process-wide heart: owns every scene object, runs the frame, the routines and the deferred
// destruction. One frame, in order:
//   scene loading; input; fixed physics steps (each: OnPhysicsStep, systems, routines waiting for a step);
//   OnFirstFrame; OnFrame; routines waiting for a frame or seconds; tweens; animators and particles;
//   OnAfterFrame; render; routines waiting for the end of the frame; deferred destruction.
class Runtime {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kTimeEpsilon = 1e-6;

    static Runtime& Get();

    void Frame(double deltaTime);

    FramePhase phase() const { return phase_; }
    std::uint64_t frameCount() const { return frameCount_; }
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    std::uint64_t physicsStepCount() const { return physicsSteps_; }

    void AddSystem(FrameSystem* system);

    // Objects.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(SceneObject& object);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<Component*>& AllComponents() const { return components_; }
    void ForEachLiveComponent(const std::function<void(Component&)>& f) const;

    // Application notices, delivered to the components of active objects.
    void SendPause(bool paused);
    void SendQuit();

    // Scenes.
    Scene& activeScene();
    Scene& persistentScene();
    SceneLoader& sceneLoader() { return *loader_; }

    // Builds: objects made while a build is open are detached and do not wake until attached.
    void BeginDetachedBuild() { ++detachedBuildDepth_; }
    void EndDetachedBuild() { --detachedBuildDepth_; }
    bool InDetachedBuild() const { return detachedBuildDepth_ > 0 || pendingScene_ != nullptr; }
    // Attaches a detached root to `parent` (or the active scene's roots) and wakes its tree.
    void AttachAndWake(SceneObject& root, SceneObject* parent);

    // Routines (called through Component and the waits).
    RoutineRef StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineState& state);
    void StopRoutinesOf(const Component& owner);
    void ResumeWaiter(const std::shared_ptr<RoutineState>& state);

    // Everything back to a new process's state, without running any hook.
    void Reset();

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoader;
    friend class Scene;

    Runtime();
    ~Runtime();

    SceneObject& NewObject(std::string name, SceneObject* parent);
    void Register(Component& component);
    void WakeComponent(Component& component);
    void WakeTree(SceneObject& object);
    void UpdateActivity(SceneObject& object);
    void SetComponentEnabled(Component& component, bool enabled);
    void MarkDestroying(SceneObject& object);
    void StopRoutinesIn(const SceneObject& subtree);
    void ProcessDestroyQueue();
    void FreeObject(SceneObject& object);
    void FreeComponent(Component& component);
    void DeleteTree(SceneObject& object);
    void Compact();
    void ResumeRoutines(RoutineWait kind);
    void Resume(RoutineState& state);
    bool OwnerUsable(const RoutineState& state) const;
    void SetSceneOfTree(SceneObject& object, Scene* scene);
    void ActivatePendingScene(Scene& scene, std::vector<SceneObject*> roots);

    template <class F>
    void ForComponents(std::size_t count, F&& f);

    FramePhase phase_ = FramePhase::Idle;
    std::uint64_t frameCount_ = 0;
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t physicsSteps_ = 0;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr where freed until compaction
    bool componentsHaveHoles_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    struct PendingDestroy {
        std::shared_ptr<Liveness> live;
        SceneObject* object = nullptr;
        Component* component = nullptr;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<FrameSystem*> systems_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* pendingScene_ = nullptr;
    std::unique_ptr<SceneLoader> loader_;
    int detachedBuildDepth_ = 0;
};

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c || c->IsDestroying() || c->owner_->IsDetached()) continue;
        if (!includeInactive && !c->owner_->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

// The engine's object operations, as the game calls them.
void Destroy(SceneObject& object);
void Destroy(Component& component);
template <class T>
void Destroy(const Ref<T>& ref) {
    if (T* t = ref.Get()) Destroy(*t);
}
void DontDestroyOnLoad(SceneObject& object);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
