#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

template <class... Args>
void SafeCall(Component& c, void (Component::*hook)(Args...), Args... args) {
    try {
        (c.*hook)(args...);
    } catch (...) {
        Log::CurrentException();
    }
}

}  // namespace

Runtime& Runtime::Get() {
    static ProcessWide<Runtime> runtime([](Runtime& r) { r.Reset(); });
    return *runtime;
}

Runtime::Runtime() : mainThread_(std::this_thread::get_id()), loader_(std::make_unique<SceneLoader>()) { Reset(); }

Runtime::~Runtime() = default;

void Runtime::AssertMainThread() const {
    assert(std::this_thread::get_id() == mainThread_ && "the engine is single-threaded: use it from the main thread");
}

void Runtime::AddSystem(FrameSystem* system, SystemRank rank) {
    for (const RankedSystem& s : systems_) {
        if (s.system == system) return;
    }
    const int r = static_cast<int>(rank);
    auto at = std::upper_bound(systems_.begin(), systems_.end(), r,
                               [](int value, const RankedSystem& s) { return value < s.rank; });
    const std::size_t index = static_cast<std::size_t>(at - systems_.begin());
    systems_.insert(at, {system, r});
    // One that ranks before the system now running joins from the next step on; none runs twice.
    if (phase_ != FramePhase::Idle && index <= systemCursor_) ++systemCursor_;
}

template <class F>
void Runtime::RunSystems(F&& step) {
    for (systemCursor_ = 0; systemCursor_ < systems_.size(); ++systemCursor_) step(*systems_[systemCursor_].system);
}

template <class F>
void Runtime::ForHookList(HookList list, std::size_t count, F&& f) {
    const std::vector<Component*>& components = hookLists_[list];
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i];
        if (c && c->IsActiveAndEnabled()) f(*c);
    }
}

void Runtime::AddToHookList(HookList list, Component& c) {
    c.hookIndex_[list] = static_cast<std::uint32_t>(hookLists_[list].size());
    hookLists_[list].push_back(&c);
}

void Runtime::RemoveFromHookList(HookList list, Component& c) {
    auto& components = hookLists_[list];
    const std::size_t i = c.hookIndex_[list];
    if (i < components.size() && components[i] == &c) {
        components[i] = nullptr;
        hookListHoles_[list] = true;
    }
}

void Runtime::UnlistComponent(Component& c) {
    components_[c.runtimeIndex_] = nullptr;
    componentsHaveHoles_ = true;
    for (int list = 0; list < kHookLists; ++list) RemoveFromHookList(static_cast<HookList>(list), c);
}

void Runtime::Frame(double dt) {
    AssertMainThread();
    ++frameCount_;
    time_ += dt;
    deltaTime_ = dt;
    // Components made during this frame first take part in the next one: lists only grow at their ends
    // until the compaction at the end of the frame.
    std::size_t existing[kHookLists];
    for (int list = 0; list < kHookLists; ++list) existing[list] = hookLists_[list].size();

    phase_ = FramePhase::SceneLoading;
    loader_->Advance();

    phase_ = FramePhase::Input;
    RunSystems([](FrameSystem& s) { s.Input(); });

    phase_ = FramePhase::Physics;
    accumulator_ += dt;
    while (accumulator_ >= kFixedStep - kTimeEpsilon) {
        accumulator_ -= kFixedStep;
        ++physicsSteps_;
        ForHookList(kPhysicsStepList, existing[kPhysicsStepList], [](Component& c) {
            if (c.firstFrameDone_) SafeCall(c, &Component::OnPhysicsStep);
        });
        RunSystems([](FrameSystem& s) { s.PhysicsStep(); });
        ResumeRoutines(RoutineWait::PhysicsStep);
    }

    phase_ = FramePhase::FirstFrame;
    ForHookList(kPendingFirstFrame, existing[kPendingFirstFrame], [this](Component& c) {
        if (c.firstFrameDone_) return;
        c.firstFrameDone_ = true;
        RemoveFromHookList(kPendingFirstFrame, c);
        if (c.hooks_ & Component::kFirstFrameHook) SafeCall(c, &Component::OnFirstFrame);
    });

    phase_ = FramePhase::Frame;
    ForHookList(kFrameList, existing[kFrameList], [](Component& c) {
        if (c.firstFrameDone_) SafeCall(c, &Component::OnFrame);
    });

    phase_ = FramePhase::Routines;
    ResumeRoutines(RoutineWait::NextFrame);

    phase_ = FramePhase::Tweens;
    RunSystems([](FrameSystem& s) { s.Tweens(); });

    phase_ = FramePhase::Animation;
    RunSystems([](FrameSystem& s) { s.Animation(); });

    phase_ = FramePhase::AfterFrame;
    ForHookList(kAfterFrameList, existing[kAfterFrameList], [](Component& c) {
        if (c.firstFrameDone_) SafeCall(c, &Component::OnAfterFrame);
    });
    RunSystems([](FrameSystem& s) { s.AfterFrame(); });

    phase_ = FramePhase::Render;
    RunSystems([](FrameSystem& s) { s.Render(); });

    phase_ = FramePhase::EndOfFrame;
    ResumeRoutines(RoutineWait::EndOfFrame);

    phase_ = FramePhase::Destruction;
    ProcessDestroyQueue();
    Compact();
    phase_ = FramePhase::Idle;
}

// ---- objects ---------------------------------------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, SceneObject* parent) {
    AssertMainThread();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& o = *owned;
    o.runtimeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o.detached_ = parent->detached_;
        o.scene_ = parent->scene_;
        o.transform_.AttachToParent(parent->transform_);
        o.transform_.MarkDirty();
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else if (detachedBuildDepth_ > 0) {
        o.detached_ = true;
    } else if (pendingScene_) {
        o.detached_ = true;
        o.scene_ = pendingScene_;
        pendingScene_->pendingRoots_.push_back(&o);
    } else {
        o.scene_ = &activeScene();
        o.scene_->roots_.push_back(&o);
    }
    return o;
}

void Runtime::Register(Component& component) {
    AssertMainThread();
    component.runtimeIndex_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&component);
    component.hooks_ = static_cast<std::uint8_t>(component.DeclaredHooks() & 0xFu);
    // Only a per-frame hook cares whether the first frame has passed: without one, nothing waits for it.
    if (component.hooks_ != 0) AddToHookList(kPendingFirstFrame, component);
    if (component.hooks_ & Component::kFrameHook) AddToHookList(kFrameList, component);
    if (component.hooks_ & Component::kAfterFrameHook) AddToHookList(kAfterFrameList, component);
    if (component.hooks_ & Component::kPhysicsStepHook) AddToHookList(kPhysicsStepList, component);
}

void Runtime::WakeComponent(Component& c) {
    SceneObject& o = *c.owner_;
    if (c.IsDestroying() || o.detached_ || !o.activeInHierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        SafeCall(c, &Component::OnCreate);
    }
    if (!c.IsDestroying() && c.enabled_ && o.activeInHierarchy_ && !c.enableState_) {
        c.enableState_ = true;
        SafeCall(c, &Component::OnEnable);
    }
}

void Runtime::CollectTree(SceneObject& root) {
    CollectTree(root, [](SceneObject&) {});
}

template <class Visit>
void Runtime::CollectTree(SceneObject& root, Visit&& visit) {
    // Pre-order, without recursion: a pile is one wide, shallow tree.
    walkStack_.clear();
    walkStack_.push_back(&root);
    while (!walkStack_.empty()) {
        SceneObject* o = walkStack_.back();
        walkStack_.pop_back();
        visit(*o);
        walk_.push_back(o);
        const auto& children = o->transform_.children_;
        for (std::size_t c = children.size(); c-- > 0;) walkStack_.push_back(&children[c]->sceneObject());
    }
}

void Runtime::WakeTree(SceneObject& root) {
    // The tree as it is now, parent before children: a hook that moves an object out of it cannot make the
    // walk skip a sibling, and the moved object still wakes where it went.
    const std::size_t from = walk_.size();
    CollectTree(root);
    WakeCollected(from);
}

namespace {
// The wake walk's stages, in objects ahead of the one waking, and how much of each component is asked for: chosen on
// a world of 10,000 copies of a template of three objects and ten components, whose wake they make a fifth quicker.
constexpr std::size_t kAheadObject = 16;
constexpr std::size_t kAheadList = 12;
constexpr std::size_t kAheadComponents = 8;
constexpr std::size_t kComponentAhead = 256;

// Waking a world that no cache holds (ten thousand copies of a template are tens of megabytes) would wait on memory
// at every object and component, one after another. Each stage asks for what the stage before it brought in by
// now: an object, then its list of components, then the components' first lines (all the wake reads of most).
// Hints only: whatever is named here lives until the frame's end, and nothing is written.
[[gnu::always_inline]] inline void PrefetchWakeAhead(const std::vector<SceneObject*>& walk, std::size_t i,
                                                     std::size_t end) {
    if (i + kAheadObject < end) PrefetchObject(*walk[i + kAheadObject]);
    if (i + kAheadList < end) PrefetchComponentList(*walk[i + kAheadList]);
    if (i + kAheadComponents < end) {
        for (const ComponentSlot& c : walk[i + kAheadComponents]->components()) PrefetchBytes(c.get(), kComponentAhead);
    }
}
}  // namespace

void Runtime::WakeCollected(std::size_t from) {
    const std::size_t end = walk_.size();
    for (std::size_t i = from; i < end; ++i) {
        PrefetchWakeAhead(walk_, i, end);
        SceneObject& o = *walk_[i];
        // Checked when the walk reaches it: a parent's OnCreate may have deactivated or destroyed it.
        if (o.IsDestroying() || o.detached_ || !o.activeInHierarchy_) continue;
        for (std::size_t c = 0; c < o.components_.size() && !o.IsDestroying(); ++c) WakeComponent(*o.components_[c]);
    }
    walk_.resize(from);
}

void Runtime::UpdateActivity(SceneObject& o) {
    // The whole subtree takes its new activity before any hook runs, so that a hook sees its children as they now
    // are (an object waking up finds its active children). The objects whose activity changed, parents before
    // children, are this walk's share at the end of walk_.
    const std::size_t from = walk_.size();
    auto refresh = [this](auto& self, SceneObject& s, bool parentActive) -> void {
        const bool now = s.activeSelf_ && parentActive;
        if (now != s.activeInHierarchy_) walk_.push_back(&s);
        s.activeInHierarchy_ = now;
        for (Transform* child : s.transform_.children_) self(self, child->sceneObject(), now);
    };
    const Transform* parent = o.transform_.parent_;
    refresh(refresh, o, !parent || parent->sceneObject().activeInHierarchy_);
    const std::size_t end = walk_.size();
    for (std::size_t k = from; k < end; ++k) {
        SceneObject* c = walk_[k];  // by index: a hook's own walk may grow the list
        // A hook that ran before may have changed this object's activity again; it is dealt with as it now is.
        if (c->detached_ || c->IsDestroying()) continue;
        if (c->activeInHierarchy_) {
            for (std::size_t i = 0; i < c->components_.size() && !c->IsDestroying(); ++i) {
                WakeComponent(*c->components_[i]);
            }
        } else {
            StopRoutinesIn(*c);
            for (std::size_t i = 0; i < c->components_.size(); ++i) {
                Component& comp = *c->components_[i];
                if (comp.enableState_ && !comp.IsDestroying()) {
                    comp.enableState_ = false;
                    SafeCall(comp, &Component::OnDisable);
                }
            }
        }
    }
    walk_.resize(from);
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (c.IsDestroying() || !c.owner_ || c.owner_->detached_) return;
    if (enabled) {
        if (c.owner_->activeInHierarchy_) WakeComponent(c);
    } else if (c.enableState_) {
        c.enableState_ = false;
        SafeCall(c, &Component::OnDisable);
    }
}

void Runtime::Destroy(SceneObject& object) {
    AssertMainThread();
    if (object.IsDestroying()) return;
    MarkDestroying(object);
    StopRoutinesIn(object);
    destroyQueue_.push_back({object.liveness(), &object, nullptr});
}

void Runtime::Destroy(Component& component) {
    AssertMainThread();
    if (component.IsDestroying()) return;
    component.MarkDestroying();
    StopRoutinesOf(component);
    destroyQueue_.push_back({component.liveness(), nullptr, &component});
}

void Runtime::MarkDestroying(SceneObject& o) {
    o.MarkDestroyingFlag();
    for (auto& c : o.components_) c->MarkDestroying();
    for (Transform* child : o.transform_.children_) MarkDestroying(child->sceneObject());
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.transform_.root().sceneObject();
    if (root.scene_ == persistent_) return;
    if (root.scene_) {
        auto& from = root.detached_ ? root.scene_->pendingRoots_ : root.scene_->roots_;
        from.erase(std::remove(from.begin(), from.end(), &root), from.end());
    }
    SetSceneOfTree(root, persistent_);
    if (!root.detached_) persistent_->roots_.push_back(&root);
}

bool Runtime::BeforeMove(SceneObject& object, SceneObject* newParent) {
    if (object.IsDestroying()) {
        Log::Error("Can't move '" + object.name() + "': it is being destroyed");
        return false;
    }
    if (newParent && newParent->IsDestroying()) {
        // Under an object being destroyed it goes with it, as if it had been there at the Destroy call.
        MarkDestroying(object);
        StopRoutinesIn(object);
    }
    return true;
}

void Runtime::DiscardTemplateBuild(SceneObject& root) {
    if (root.transform_.parent_) root.transform_.DetachFromParent();
    if (root.scene_) {
        for (auto* list : {&root.scene_->roots_, &root.scene_->pendingRoots_}) {
            list->erase(std::remove(list->begin(), list->end(), &root), list->end());
        }
    }
    DeleteTree(root);
}

void Runtime::SetSceneOfTree(SceneObject& o, Scene* scene) {
    o.scene_ = scene;
    for (Transform* child : o.transform_.children_) SetSceneOfTree(child->sceneObject(), scene);
}

void Runtime::AttachAndWake(SceneObject& root, SceneObject& parent, const glm::vec3& localPosition,
                            const glm::quat& localRotation) {
    // Parenting marks the whole tree moved: the new pose needs no walk of its own (a level is thousands of
    // objects), unless the parenting was refused.
    Transform& t = root.transform_;
    t.localPosition_ = localPosition;
    t.localRotation_ = glm::normalize(localRotation);
    AttachAndWake(root, &parent, true);
}

void Runtime::AttachAndWake(SceneObject& root, SceneObject* parent) { AttachAndWake(root, parent, false); }

void Runtime::AttachAndWake(SceneObject& root, SceneObject* parent, bool poseUnmarked) {
    // A template's fresh copy joining a live parent (a level of thousands of objects, say) is linked under it here,
    // and the one walk below does for each of its objects what parenting would have done in walks of its own (mark
    // it moved, give it the parent's scene), in the same order. Anything else is parented the general way.
    const bool linkedHere = parent && !parent->detached_ && !root.transform_.parent_ && !root.scene_ &&
                            !root.IsDestroying() && !parent->IsDestroying();
    if (linkedHere) {
        root.transform_.AttachToParent(parent->transform_);
    } else if (parent) {
        const std::uint64_t version = root.transform_.version_;
        root.transform_.SetParent(&parent->transform_, false);
        if (poseUnmarked && root.transform_.version_ == version) root.transform_.MarkDirty();
        // Parenting gives the tree its new parent's scene; a tree always shares its root's scene.
        if (root.scene_ != parent->scene_) SetSceneOfTree(root, parent->scene_);
        if (parent->detached_) {
            UpdateActivity(root);
            return;  // part of a larger build; wakes with it
        }
    } else if (detachedBuildDepth_ > 0) {
        return;  // a template built inside another build stays with that build
    } else if (pendingScene_) {
        SetSceneOfTree(root, pendingScene_);
        pendingScene_->pendingRoots_.push_back(&root);
        return;
    } else {
        SetSceneOfTree(root, &activeScene());
        activeScene().roots_.push_back(&root);
    }
    // One walk, parent before children, before any hook runs: the tree is attached, its activity (worked out
    // while detached) is worked out again, and the walk is the list that wakes. A tree of thousands of objects
    // is walked once instead of three times.
    const std::size_t from = walk_.size();
    CollectTree(root, [linkedHere, scene = linkedHere ? parent->scene_ : nullptr](SceneObject& o) {
        if (linkedHere) {
            o.transform_.MarkDirtyAlone();
            o.scene_ = scene;
        }
        o.detached_ = false;
        const Transform* p = o.transform_.parent_;
        o.activeInHierarchy_ = o.activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
    });
    WakeCollected(from);
}

void Runtime::ActivatePendingScene(Scene& scene, std::vector<SceneObject*> roots) {
    Scene* old = active_;
    active_ = &scene;
    if (old && old != &scene) {
        old->loaded_ = false;
        for (SceneObject* r : std::vector<SceneObject*>(old->roots_)) Destroy(*r);
    }
    // Attach every root before waking any, so that a creation hook can find objects of later roots.
    for (SceneObject* r : roots) {
        auto clear = [](auto& self, SceneObject& o) -> void {
            o.detached_ = false;
            for (Transform* child : o.transform_.children_) self(self, child->sceneObject());
        };
        clear(clear, *r);
        scene.roots_.push_back(r);
    }
    for (SceneObject* r : roots) {
        if (r->scene_ == &scene || r->scene_ == persistent_) WakeTree(*r);
    }
}

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& f) const {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->IsDestroying() && !c->owner_->detached_ && c->owner_->activeInHierarchy_) f(*c);
    }
}

void Runtime::SendPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { SafeCall(c, &Component::OnPause, paused); });
}

void Runtime::SendQuit() {
    ForEachLiveComponent([](Component& c) { SafeCall(c, &Component::OnQuit); });
}

Scene& Runtime::activeScene() { return *active_; }
Scene& Runtime::persistentScene() { return *persistent_; }

// ---- destruction -----------------------------------------------------------------------------------------

void Runtime::ProcessDestroyQueue() {
    // Hooks run here may destroy more; keep going until nothing is left.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        PendingDestroy item = destroyQueue_[i];
        if (!item.live->alive) continue;
        if (item.object) FreeObject(*item.object);
        else FreeComponent(*item.component);
    }
    destroyQueue_.clear();
}

void Runtime::FreeObject(SceneObject& object) {
    // Nothing can leave a tree being destroyed, but a hook may move objects into it: they join, so walk again
    // until every object of the tree has had its farewell, each once.
    for (;;) {
        const std::size_t from = walk_.size();
        CollectTree(object);
        std::size_t end = from;
        for (std::size_t i = from; i < walk_.size(); ++i) {
            if (!walk_[i]->farewellDone_) walk_[end++] = walk_[i];
        }
        walk_.resize(end);
        if (end == from) break;
        for (std::size_t i = from; i < end; ++i) {
            SceneObject& o = *walk_[i];
            o.farewellDone_ = true;
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (c.enableState_) {
                    c.enableState_ = false;
                    SafeCall(c, &Component::OnDisable);
                }
                if (c.created_) SafeCall(c, &Component::OnDestroy);
            }
        }
        walk_.resize(from);
    }
    if (object.transform_.parent_) {
        object.transform_.DetachFromParent();
    } else if (object.scene_) {
        for (auto* list : {&object.scene_->roots_, &object.scene_->pendingRoots_}) {
            list->erase(std::remove(list->begin(), list->end(), &object), list->end());
        }
    }
    DeleteTree(object);
}

void Runtime::DeleteTree(SceneObject& o) {
    for (Transform* child : Transform::ChildList(o.transform_.children_)) DeleteTree(child->sceneObject());
    for (auto& c : o.components_) UnlistComponent(*c);
    const std::size_t index = o.runtimeIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->runtimeIndex_ = index;
    }
    objects_.pop_back();  // frees o and its components
}

void Runtime::FreeComponent(Component& c) {
    if (c.enableState_) {
        c.enableState_ = false;
        SafeCall(c, &Component::OnDisable);
    }
    if (c.created_) SafeCall(c, &Component::OnDestroy);
    UnlistComponent(c);
    auto& list = c.owner_->components_;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void Runtime::Compact() {
    if (componentsHaveHoles_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->runtimeIndex_ = static_cast<std::uint32_t>(i);
        }
        componentsHaveHoles_ = false;
    }
    for (int list = 0; list < kHookLists; ++list) {
        if (!hookListHoles_[list]) continue;
        auto& components = hookLists_[list];
        components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
        for (std::size_t i = 0; i < components.size(); ++i) {
            components[i]->hookIndex_[list] = static_cast<std::uint32_t>(i);
        }
        hookListHoles_[list] = false;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& r) {
                                       if (!r->Finished() || r->running) return false;
                                       if (r->handle) r->handle.destroy();
                                       r->handle = {};
                                       return true;
                                   }),
                    routines_.end());
}

// ---- routines --------------------------------------------------------------------------------------------

RoutineRef Runtime::StartRoutine(Component& owner, Routine routine) {
    AssertMainThread();
    if (!owner.owner_) {
        Log::Error("Coroutine couldn't be started because the component is not on a game object!");
        return {};
    }
    if (owner.IsDestroying() || owner.owner_->detached_ || !owner.owner_->activeInHierarchy_) {
        Log::Error("Coroutine couldn't be started because the the game object '" + owner.owner_->name() +
                   "' is inactive!");
        return {};
    }
    auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    state->handle = routine.Release();
    state->handle.promise().state = state.get();
    state->owner = &owner;
    state->ownerLive = owner.liveness();
    routines_.push_back(state);
    Resume(*state);
    return RoutineRef(state);
}

void Runtime::Resume(RoutineState& state) {
    if (state.Finished() || state.running) return;
    auto keep = state.shared_from_this();
    state.wait = RoutineWait::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done() && !state.done) {
        state.done = true;
        // Whoever waits on this routine goes on in this same step.
        // Taken out first: a waiter that goes on may start or stop routines that touch this list.
        auto waiters = std::move(state.waiters);
        state.waiters.clear();
        for (auto& w : waiters) {
            if (auto waiter = w.lock(); waiter && waiter->wait == RoutineWait::Routine) ResumeWaiter(waiter);
        }
    }
}

void Runtime::ResumeWaiter(const std::shared_ptr<RoutineState>& state) {
    if (state->Finished() || state->running) return;
    if (!OwnerUsable(*state)) {
        StopRoutine(*state);
        return;
    }
    Resume(*state);
}

bool Runtime::OwnerUsable(const RoutineState& s) const {
    return s.ownerLive->alive && !s.ownerLive->destroying && s.owner->owner_->activeInHierarchy_;
}

void Runtime::StopRoutine(RoutineState& state) {
    if (state.Finished()) return;
    state.stopped = true;
    // Waiters of a stopped routine are not left hanging: they go on at the next frame.
    for (auto& w : state.waiters) {
        if (auto waiter = w.lock(); waiter && waiter->wait == RoutineWait::Routine) {
            waiter->wait = RoutineWait::NextFrame;
            waiter->eligibleFrame = frameCount_ + 1;
        }
    }
    state.waiters.clear();
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->owner == &owner) StopRoutine(*routines_[i]);
    }
}

void Runtime::StopRoutinesIn(const SceneObject& subtree) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (!r.Finished() && r.ownerLive->alive && r.owner->owner_->transform_.IsChildOf(subtree.transform_)) {
            StopRoutine(r);
        }
    }
}

void Runtime::ResumeRoutines(RoutineWait kind) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        if (r->Finished() || r->running) continue;
        bool due = false;
        if (kind == RoutineWait::PhysicsStep) {
            due = r->wait == RoutineWait::PhysicsStep && physicsSteps_ >= r->eligiblePhysicsStep;
        } else if (kind == RoutineWait::EndOfFrame) {
            due = r->wait == RoutineWait::EndOfFrame && frameCount_ >= r->eligibleFrame;
        } else if (r->wait == RoutineWait::NextFrame) {
            due = frameCount_ >= r->eligibleFrame;
        } else if (r->wait == RoutineWait::Seconds) {
            due = frameCount_ >= r->eligibleFrame && time_ - r->waitStart >= r->waitSeconds - kTimeEpsilon;
        }
        if (due) ResumeWaiter(r);
    }
}

// ---- reset -----------------------------------------------------------------------------------------------

void Runtime::Reset() {
    for (auto& r : routines_) {
        if (r->handle && !r->running) r->handle.destroy();
        r->handle = {};
    }
    routines_.clear();
    destroyQueue_.clear();
    walk_.clear();
    components_.clear();
    for (int list = 0; list < kHookLists; ++list) {
        hookLists_[list].clear();
        hookListHoles_[list] = false;
    }
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    persistent_ = scenes_.back().get();
    pendingScene_ = nullptr;
    detachedBuildDepth_ = 0;
    loader_->Reset();
    phase_ = FramePhase::Idle;
    frameCount_ = 0;
    time_ = deltaTime_ = accumulator_ = 0.0;
    physicsSteps_ = 0;
    componentsHaveHoles_ = false;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Reset();
}

// ---- free functions --------------------------------------------------------------------------------------

void Destroy(SceneObject& object) { Runtime::Get().Destroy(object); }
void Destroy(Component& component) { Runtime::Get().Destroy(component); }
void DontDestroyOnLoad(SceneObject& object) { Runtime::Get().DontDestroyOnLoad(object); }

}  // namespace engine
