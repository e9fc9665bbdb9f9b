/*
 * Walks the running list in the tween step, advancing top-level tweens to their age, then drops
 * those that finished or went into a sequence.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
    static TweenSystem* system = [] {
        auto* s = new TweenSystem();
        Runtime::Get().AddSystem(s, SystemRank::Tweens);
        return s;
    }();
    return *system;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) { running_.push_back(std::move(tween)); }

std::size_t TweenSystem::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const auto& t) {
        return !t->finished() && !t->nested();
    }));
}

void TweenSystem::Tweens() {
    const Runtime& rt = Runtime::Get();
    const std::uint64_t frame = rt.frameCount();
    const double now = rt.time();
    // Callbacks may make or kill tweens while this runs: walk by index, and hold each one while it steps.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = running_[i];
        // A tween made in frame 10 is skipped until frame 11; this also passes over those that
        // callbacks append during the walk.
        if (tween->finished() || tween->nested() || tween->createdFrame() >= frame) continue;
        // The time since creation is passed, not a frame delta, so rounding errors do not build
        // up.
        tween->AdvanceTo(now - tween->createdTime());
    }
    std::erase_if(running_, [](const std::shared_ptr<TweenCore>& t) { return t->finished() || t->nested(); });
}

void TweenSystem::Reset() { running_.clear(); }

}  // namespace engine
