/*
 * Plays procedural clips as offsets on top of a visual's rest pose. Triggers and bools find their
 * binding by name and start a playback; the first one records the rest pose and registers the
 * animator with AnimationSystem. Advance moves the playbacks on and drops finished ones, then Pose
 * rebuilds the transform from the rest pose plus whatever still plays. When nothing is left, the
 * rest pose is put back and the visual let go.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Keeps rounding in the summed frame times from holding a finished clip for one more frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Animator::~Animator() {
    if (counted_) AnimationSystem::Get().CountBound(-1);
}

// Counts this animator once however many clips it binds, and the destructor takes back exactly
// that one.
void Animator::CountBound() {
    if (counted_) return;
    counted_ = true;
    AnimationSystem::Get().CountBound(1);
}

void Animator::BindTrigger(std::string name, std::shared_ptr<const ProceduralClip> clip) {
    for (auto& b : bindings_) {
        if (!b->forBool && b->name == name) {
            // Playbacks read the clip through their binding, so they have to go before it is
            // swapped; a time reached in the old clip means nothing in the new one.
            std::erase_if(playing_, [&](const Playback& p) { return p.binding == b.get(); });
            b->clip = std::move(clip);
            Pose();
            return;
        }
    }
    // Counted from zero now, so that the first time it is set (mid-game) allocates nothing; room for every
    // binding to play at once.
    triggerCounts_.try_emplace(name, 0);
    // Each binding has its own allocation, so the pointers held by playbacks stay valid when this
    // vector grows.
    bindings_.push_back(std::make_unique<Binding>(Binding{{}, std::move(name), false, std::move(clip)}));
    playing_.reserve(bindings_.size());
    CountBound();
}

void Animator::BindBool(std::string name, std::shared_ptr<const ProceduralClip> clip) {
    for (auto& b : bindings_) {
        if (b->forBool && b->name == name) {
            std::erase_if(playing_, [&](const Playback& p) { return p.binding == b.get(); });
            b->clip = std::move(clip);
            Pose();
            return;
        }
    }
    bindings_.push_back(std::make_unique<Binding>(Binding{{}, std::move(name), true, std::move(clip)}));
    playing_.reserve(bindings_.size());
    CountBound();
}

void Animator::SetVisual(Transform& visual) {
    // Puts the old visual back in its rest pose before the switch.
    StopAll();
    visual_ = Ref<Transform>(visual);
    visualSet_ = true;
}

Transform* Animator::visual() const {
    if (visualSet_) return visual_.Get();
    const Transform& own = transform();
    return own.childCount() > 0 ? &own.GetChild(0) : nullptr;
}

// Counts the trigger even when no clip is bound to it or the animator is inactive. TakeBackTrigger
// lowers the count but does not stop the clip.
void Animator::SetTrigger(std::string_view name) {
    auto it = triggerCounts_.find(name);
    if (it == triggerCounts_.end()) triggerCounts_.emplace(std::string(name), 1);
    else ++it->second;
    if (const Binding* b = Find(name, false)) Play(*b, false);
}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    const bool was = it != bools_.end() && it->second;
    if (it == bools_.end()) bools_.emplace(std::string(name), value);
    else it->second = value;
    // A name not set before counts as false, and setting the same value again does not restart the
    // clip.
    if (was == value) return;
    if (const Binding* b = Find(name, true)) {
        // A negative hold time means the clip has no hold point, so it runs through once.
        if (value) Play(*b, b->clip->HoldTime() >= 0.0);
        else Release(*b);
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::HasBool(std::string_view name) const { return bools_.find(name) != bools_.end(); }

int Animator::TriggerCount(std::string_view name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

void Animator::TakeBackTrigger(std::string_view name) {
    auto it = triggerCounts_.find(name);
    if (it == triggerCounts_.end()) return;
    if (--it->second <= 0) triggerCounts_.erase(it);
}

const Animator::Binding* Animator::Find(std::string_view name, bool forBool) const {
    for (const auto& b : bindings_) {
        if (b->forBool == forBool && b->name == name && b->clip) return b.get();
    }
    return nullptr;
}

void Animator::Play(const Binding& binding, bool hold) {
    if (!IsActiveAndEnabled()) return;
    for (Playback& p : playing_) {
        if (p.binding != &binding) continue;
        if (!binding.forBool) {
            p.time = 0.0;
        } else if (!p.holding) {
            // Pressed again on the way back: go down again from about where it is, on the mirrored time.
            const double holdAt = binding.clip->HoldTime();
            const double releaseLength = binding.clip->Duration() - holdAt;
            if (holdAt >= 0.0 && p.time > holdAt && releaseLength > 0.0) {
                // With the hold at 0.1 and a duration of 0.3, a press at 0.25 is 0.75 of the way
                // through the release, so the time becomes 0.1 * 0.25 = 0.025.
                p.time = holdAt * (1.0 - std::min((p.time - holdAt) / releaseLength, 1.0));
            }
            p.holding = hold;
        }
        return;
    }
    // The rest pose is taken only while nothing plays. Taken in mid-clip, it would include the
    // running offsets and the visual would drift.
    if (playing_.empty()) {
        Transform* v = visual();
        if (!v) return;
        posed_ = Ref<Transform>(*v);
        restPosition_ = v->localPosition();
        restRotation_ = v->localRotation();
        restScale_ = v->localScale();
    }
    playing_.push_back({&binding, 0.0, hold});
    AnimationSystem::Get().Add(*this);
}

// Only lifts the hold: the clip runs on from where it is to its end, and Advance then removes it.
void Animator::Release(const Binding& binding) {
    for (Playback& p : playing_) {
        if (p.binding == &binding) p.holding = false;
    }
}

void Animator::Advance(double deltaTime) {
    for (Playback& p : playing_) {
        const double holdAt = p.binding->clip->HoldTime();
        if (p.holding && holdAt >= 0.0) p.time = std::min(p.time + deltaTime, holdAt);
        else p.time += deltaTime;
    }
    // Finished clips go before posing, so the last one to end leads Pose to the exact rest pose in
    // the same frame.
    std::erase_if(playing_, [](const Playback& p) {
        return !p.holding && p.time >= p.binding->clip->Duration() - kTimeEpsilon;
    });
    Pose();
}

void Animator::Pose() {
    Transform* v = posed_.Get();
    if (!v) {
        playing_.clear();
        return;
    }
    if (playing_.empty()) {
        // Straight back to the rest pose, not to rest plus offsets that ought to be zero.
        v->SetLocalPosition(restPosition_);
        if (v->localRotation() != restRotation_) v->SetLocalRotation(restRotation_);
        v->SetLocalScale(restScale_);
        posed_.Reset();
        return;
    }
    glm::vec3 position = restPosition_;
    glm::quat rotation = restRotation_;
    glm::vec3 scale = restScale_;
    // Offsets add up, while rotations and scales multiply: scales of 0.9 and 1.1 give 0.99 of the
    // rest scale. Rotations apply in the order the clips started.
    for (const Playback& p : playing_) {
        const PoseOffset o = p.binding->clip->Evaluate(p.time);
        position += o.translation;
        rotation = rotation * o.rotation;
        scale *= o.scale;
    }
    v->SetLocalPosition(position);
    if (rotation != v->localRotation()) v->SetLocalRotation(rotation);
    v->SetLocalScale(scale);
}

// Bool values and trigger counts are left as they are; only the playbacks end.
void Animator::StopAll() {
    if (playing_.empty()) return;
    playing_.clear();
    Pose();
}

void Animator::OnDisable() { StopAll(); }

}  // namespace engine
