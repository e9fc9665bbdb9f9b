#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// The state behind a Sequence handle: members ordered by start time (members added at one time keep the order
// in which they were added), each advanced to the sequence's time less its own start.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0.0) {}

    // Returns false (and logs why) when the member cannot be placed.
    bool Place(double time, std::shared_ptr<TweenCore> member);
    bool PlaceCallback(double time, std::function<void()> callback);
    bool Extend(double seconds);
    // The end of the timeline, where Append places; the start of the member added last, where Join places.
    double end() const { return duration_; }
    double lastStart() const { return lastStart_; }

private:
    struct Member {
        double start;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool called = false;
    };

    bool CanChange(std::string_view what) const;
    void Insert(Member member);
    void Step(double time, bool last) override;
    void OnKill() override;

    std::vector<Member, PoolAllocator<Member>> members_;
    double lastStart_ = 0.0;
};

}  // namespace engine
