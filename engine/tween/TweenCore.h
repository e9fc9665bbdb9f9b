#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

// The shared state behind a Tween or Sequence handle; the tween system and a sequence hold it while it runs.
// Engine-internal: game code uses the handles.
class TweenCore {
public:
    static constexpr double kTimeEpsilon = 1e-6;

    explicit TweenCore(double duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    double duration() const { return duration_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool finished() const { return completed_ || killed_; }
    // Placed in a sequence, which then advances it in place of the tween system.
    bool nested() const { return nested_; }
    void MarkNested() { nested_ = true; }

    // Advances to `time` seconds after its own start. Its last step comes at the first time that is at least
    // its duration less the engine's time epsilon, and lands exactly on the end.
    void AdvanceTo(double time);
    // Stops it where it is: no more steps and no completion callback; routines waiting on it go on at once.
    void Kill();

    // Killed at its next step once one of these objects is being destroyed or freed.
    void Link(std::shared_ptr<Liveness> liveness);
    void SetOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }
    Signal completion() const { return completion_; }

    // When and in which frame it was made: it first advances in the frame after.
    std::uint64_t createdFrame() const { return createdFrame_; }
    double createdTime() const { return createdTime_; }

protected:
    // Just before the first step: absolute tweens read their start value here.
    virtual void Begin() {}
    // `time` is clamped to [0, duration]; `last` is true for the final step.
    virtual void Step(double time, bool last) = 0;
    virtual void OnKill() {}
    bool LinksUsable() const;
    // Runs a caller's callback; a throw is logged, and the caller decides what becomes of the tween.
    template <class F>
    static bool Invoke(F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            Log::CurrentException();
            return false;
        }
    }

    double duration_;

private:
    void Complete();

    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
    std::uint64_t createdFrame_;
    double createdTime_;
    std::vector<std::shared_ptr<Liveness>, PoolAllocator<std::shared_ptr<Liveness>>> links_;
    std::function<void()> onComplete_;
    Signal completion_;
};

// A tween that moves a value along its ease from a start to an end.
class EasedTween : public TweenCore {
public:
    using TweenCore::TweenCore;
    void SetEase(Ease ease) { ease_ = ease; }

protected:
    // `eased` is the eased fraction of the time; on the last step it is exactly 1.
    virtual void Apply(double eased, bool last) = 0;
    void Step(double time, bool last) final;

private:
    Ease ease_ = Ease::OutQuad;
};

}  // namespace engine
