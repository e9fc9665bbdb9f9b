/*
 * Builds timelines by forwarding handle calls to the shared SequenceCore, which does the ordering
 * and checking. Create registers the core with the TweenSystem at once; tweens and nested
 * sequences then go through Place with a start time. On an empty handle the building calls do
 * nothing and return the handle, so chains still work.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    Sequence s;
    s.core_ = std::allocate_shared<SequenceCore>(PoolAllocator<SequenceCore>());
    TweenSystem::Get().Add(s.core_);
    return s;
}

// With atEnd set, time is ignored and the end is read here, behind the null check.
Sequence& Sequence::Place(double time, const std::shared_ptr<TweenCore>& member, bool atEnd) {
    if (core_) core_->Place(atEnd ? core_->end() : time, member);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Place(0.0, tween.core_, true); }
Sequence& Sequence::Append(const Sequence& sequence) { return Place(0.0, sequence.core_, true); }
// After appending 1 s and then 2 s, lastStart() is 1, so a joined tween starts at 1 beside the
// second.
Sequence& Sequence::Join(const Tween& tween) { return Place(core_ ? core_->lastStart() : 0.0, tween.core_, false); }
Sequence& Sequence::Join(const Sequence& sequence) {
    return Place(core_ ? core_->lastStart() : 0.0, sequence.core_, false);
}
Sequence& Sequence::Insert(double time, const Tween& tween) { return Place(time, tween.core_, false); }
Sequence& Sequence::Insert(double time, const Sequence& sequence) { return Place(time, sequence.core_, false); }

Sequence& Sequence::AppendInterval(double seconds) {
    if (core_) core_->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) core_->PlaceCallback(core_->end(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double time, std::function<void()> callback) {
    if (core_) core_->PlaceCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine
