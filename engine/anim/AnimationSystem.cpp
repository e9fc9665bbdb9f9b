/*
 * Keeps the list of animators with clips playing and advances them once per frame. An animator
 * joins through Add when a clip starts and is dropped in Animation when none is left.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem* system = [] {
        auto* s = new AnimationSystem();
        Runtime::Get().AddSystem(s, SystemRank::Animators);
        return s;
    }();
    return *system;
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.listed_) return;
    animator.listed_ = true;
    playing_.emplace_back(animator);
}

void AnimationSystem::Animation() {
    const double dt = Runtime::Get().deltaTime();
    // By index, so that an Add during the walk cannot break it.
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        Animator* a = playing_[i].Get();
        if (a && !a->IsDestroying() && a->IsActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(playing_, [](const Ref<Animator>& ref) {
        Animator* a = ref.Get();
        if (a && !a->IsDestroying() && a->IsPlaying()) return false;
        // Lets Add list this animator again.
        if (a) a->listed_ = false;
        return true;
    });
}

void AnimationSystem::CountBound(int change) {
    if (change < 0) bound_ -= std::min(bound_, static_cast<std::size_t>(-change));
    else bound_ += static_cast<std::size_t>(change);
    // At least doubles: with room for 4, a fifth bound animator reserves 8.
    if (playing_.capacity() < bound_) playing_.reserve(std::max(bound_, 2 * playing_.capacity()));
}

void AnimationSystem::Reset() { playing_.clear(); }

}  // namespace engine
