#pragma once
// The engine's object model and frame loop.
//
// Threads: the engine is single-threaded. Every object, component, routine, query and the bus belong to the
// thread that first touched the runtime (the main thread); nothing is locked. Debug builds assert this at the
// runtime's entry points (a frame, making and destroying objects, starting routines).
//
// Errors, one policy for the whole engine:
// - A caller's programming error that leaves nothing sensible to return throws: using an absent Ref
//   (NullReferenceException), building an unset template. The call has changed nothing when it throws.
// - A request the engine can refuse without harm is refused, logged as an error through the engine log, and
//   the call returns as if it had done nothing: a parent that would make a cycle, moving an object that is
//   being destroyed, starting a routine on an inactive or detached component.
// - What runs on the engine's behalf (hooks, routine steps, bus handlers, event listeners, system steps) runs
//   under a catch: its exception is logged as an exception with its message, and the walk that called it
//   goes on with the next one. Nothing stops the frame loop; nothing reaches the code that raised the frame.
// - A template whose builder throws leaves nothing behind: the half-built tree is freed without a hook and
//   the exception goes on to the caller of Instantiate.
// - The log keeps the latest lines only (see Log.h), so a hook that fails every frame costs no memory.
//
// Walks: the runtime walks trees to wake them (parent before children) and to destroy them. A hook that runs
// during such a walk may change the tree: objects it moves out of the walk are still woken where they now are,
// objects it adds are woken by their own build, an object being destroyed cannot be moved (refused, logged),
// and an object moved under one being destroyed is destroyed with it. No walk is ever left half done.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

// Where a system runs among the others that take part in the same step: lower ranks first. Fixed here, so the
// order never depends on which module happened to be used first.
enum class SystemRank : int {
    DebugLines = 100,  // ages the debug lines before anything of the frame draws
    Input = 200,
    Physics = 300,
    Tweens = 400,
    Animators = 500,
    Particles = 600,  // after the animators that may move their emitters
    CameraRig = 700,  // the camera follows what this frame moved...
    UiLayout = 800,   // ...and the UI is laid out as it will be drawn
    Looks = 850,      // game objects show what this frame did to them (fades, outlines, marks)
    Renderer = 900,
    Audio = 950,    // the frame's share of a recorded mix, after everything that starts a sound
    Custom = 1000,  // tests and tools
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

    // Registers a system once; systems of one step run by rank, equal ranks in registration order. A system
    // registered during a step takes part in the later steps of the same frame.
    void AddSystem(FrameSystem* system, SystemRank rank);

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
    // The same under `parent` at the given local pose.
    void AttachAndWake(SceneObject& root, SceneObject& parent, const glm::vec3& localPosition,
                       const glm::quat& localRotation);
    // Frees a detached tree that never woke (a template whose builder threw), without a hook.
    void DiscardTemplateBuild(SceneObject& root);

    // Routines (called through Component and the waits).
    RoutineRef StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineState& state);
    void StopRoutinesOf(const Component& owner);
    void ResumeWaiter(const std::shared_ptr<RoutineState>& state);

    // Everything back to a new process's state, without running any hook.
    void Reset();

    // Debug builds stop here when the engine is used from a thread other than the main one.
    void AssertMainThread() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoader;
    friend class Scene;
    template <class T>
    friend class ProcessWide;  // the one runtime of the process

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
    // Whether `object` may move under `newParent`; logs why not. Joins a destruction in progress when moved
    // under an object being destroyed.
    bool BeforeMove(SceneObject& object, SceneObject* newParent);
    // Appends the tree's objects to walk_, parent before children; `visit` sees each as it is listed, after its
    // parent.
    void CollectTree(SceneObject& root);
    template <class Visit>
    void CollectTree(SceneObject& root, Visit&& visit);
    // `poseUnmarked`: the root's local pose was set without marking the tree moved; the parenting marks it.
    void AttachAndWake(SceneObject& root, SceneObject* parent, bool poseUnmarked);
    // Wakes the objects of walk_ from `from` on, in order, then drops them from it.
    void WakeCollected(std::size_t from);
    template <class F>
    void RunSystems(F&& step);
    void ActivatePendingScene(Scene& scene, std::vector<SceneObject*> roots);

    // The per-hook lists, each in creation order: components still waiting for their first frame, and those
    // whose class has OnFrame, OnAfterFrame, OnPhysicsStep. A freed component leaves a hole until compaction.
    enum HookList { kPendingFirstFrame, kFrameList, kAfterFrameList, kPhysicsStepList, kHookLists };
    void AddToHookList(HookList list, Component& c);
    void RemoveFromHookList(HookList list, Component& c);
    void UnlistComponent(Component& c);
    template <class F>
    void ForHookList(HookList list, std::size_t count, F&& f);

    FramePhase phase_ = FramePhase::Idle;
    std::uint64_t frameCount_ = 0;
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t physicsSteps_ = 0;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr where freed until compaction
    bool componentsHaveHoles_ = false;
    std::vector<Component*> hookLists_[kHookLists];
    bool hookListHoles_[kHookLists] = {};
    std::vector<std::shared_ptr<RoutineState>> routines_;
    struct PendingDestroy {
        std::shared_ptr<Liveness> live;
        SceneObject* object = nullptr;
        Component* component = nullptr;
    };
    std::vector<PendingDestroy> destroyQueue_;
    struct RankedSystem {
        FrameSystem* system;
        int rank;
    };
    std::vector<RankedSystem> systems_;
    std::size_t systemCursor_ = 0;  // the system now running its step; kept right when one is inserted
    // Objects of the trees being woken or destroyed, each walk's share at the end (walks nest).
    std::vector<SceneObject*> walk_;
    std::vector<SceneObject*> walkStack_;
    std::thread::id mainThread_;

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
        if (auto* t = ClassCast<T>(c)) out.push_back(t);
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
