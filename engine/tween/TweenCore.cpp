/*
 * Drives one tween from elapsed time to a single end: AdvanceTo checks the links, begins on the
 * first call, then steps until the last step completes it. Completed and killed exclude each
 * other, and both fire the completion signal.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

TweenCore::TweenCore(double duration)
    : duration_(std::max(duration, 0.0)),
      createdFrame_(Runtime::Get().frameCount()),
      createdTime_(Runtime::Get().time()) {}

TweenCore::~TweenCore() = default;

void TweenCore::Link(std::shared_ptr<Liveness> liveness) {
    if (liveness) links_.push_back(std::move(liveness));
}

bool TweenCore::LinksUsable() const {
    return std::all_of(links_.begin(), links_.end(),
                       [](const std::shared_ptr<Liveness>& l) { return l->alive && !l->destroying; });
}

void TweenCore::AdvanceTo(double time) {
    if (finished()) return;
    if (!LinksUsable()) {
        Kill();
        return;
    }
    // With a duration of 0.5, a time of 0.4999995 already counts as last and steps at exactly 0.5.
    const bool last = time >= duration_ - kTimeEpsilon;
    if (!started_) {
        started_ = true;
        Begin();
        if (finished()) return;
    }
    Step(last ? duration_ : std::clamp(time, 0.0, duration_), last);
    if (last && !finished()) Complete();
}

void TweenCore::Complete() {
    // Set before the callback, so a Kill made from inside it returns early.
    completed_ = true;
    if (onComplete_) Invoke(onComplete_);
    completion_.Fire();
}

void TweenCore::Kill() {
    if (finished()) return;
    killed_ = true;
    OnKill();
    completion_.Fire();
}

void EasedTween::Step(double time, bool last) {
    const double x = duration_ > 0.0 ? time / duration_ : 1.0;
    Apply(last ? 1.0 : ApplyEase(ease_, x), last);
}

}  // namespace engine
