#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/PoseOffset.h"
#include "engine/anim/ProceduralClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Named triggers and bools that content turns into motion. Content binds procedural clips to the names; the
// animator plays them on its visual (by default the first child of its scene object, so that tweens moving
// the object itself and the clips never fight) and puts the visual back exactly on its rest pose when the last
// clip ends. Clips playing at once add up. Every trigger set and every bool written is kept, bound or not (a
// bound trigger counts from zero from its binding on), for tests and state dumps to read.
class Animator : public Component {
    ENGINE_CLASS(Animator)

public:
    // On the engine's object pool, as the bindings are: wiring a fresh copy of a template allocates nothing
    // per name.
    template <class V>
    using NameMap = std::map<std::string, V, std::less<>, ObjectAllocator<std::pair<const std::string, V>>>;

    ~Animator() override;

    // Content wiring.
    void BindTrigger(std::string name, std::shared_ptr<const ProceduralClip> clip);
    // Played when the bool turns true; see ProceduralClip::HoldTime for what it does while the bool stays true.
    void BindBool(std::string name, std::shared_ptr<const ProceduralClip> clip);
    void SetVisual(Transform& visual);
    // The transform the clips move, or nullptr when there is none.
    Transform* visual() const;

    // Plays the trigger's clip from its start (again, if it is already playing).
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // False for a bool never written.
    bool GetBool(std::string_view name) const;
    bool HasBool(std::string_view name) const;
    int TriggerCount(std::string_view name) const;
    // Counts one setting of the trigger less (a move the game took back); the clip is not touched.
    void TakeBackTrigger(std::string_view name);
    const NameMap<int>& triggerCounts() const { return triggerCounts_; }
    const NameMap<bool>& bools() const { return bools_; }

    bool IsPlaying() const { return !playing_.empty(); }
    // Called by the animation step of the frame.
    void Advance(double deltaTime);

protected:
    // Stopped clips leave no half-shaken visual behind.
    void OnDisable() override;

private:
    struct Binding : PooledNew {
        std::string name;
        bool forBool;
        std::shared_ptr<const ProceduralClip> clip;
    };
    struct Playback {
        const Binding* binding;
        double time;
        bool holding;
    };

    const Binding* Find(std::string_view name, bool forBool) const;
    void Play(const Binding& binding, bool hold);
    void Release(const Binding& binding);
    void Pose();
    void StopAll();
    void CountBound();

    PooledVector<std::unique_ptr<Binding>> bindings_;
    NameMap<int> triggerCounts_;
    NameMap<bool> bools_;
    Ref<Transform> visual_;
    bool visualSet_ = false;
    PooledVector<Playback> playing_;
    // The visual being played on, and its local pose when the first of the clips now playing started.
    Ref<Transform> posed_;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale_{1.0f};
    bool listed_ = false;
    bool counted_ = false;  // among the animation system's bound animators

    friend class AnimationSystem;
};

}  // namespace engine
