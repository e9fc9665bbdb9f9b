#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    Sequence s;
    s.core_ = std::make_shared<SequenceCore>();
    TweenSystem::Get().Add(s.core_);
    return s;
}

Sequence& Sequence::Place(double time, const std::shared_ptr<TweenCore>& member, bool atEnd) {
    if (core_) core_->Place(atEnd ? core_->end() : time, member);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Place(0.0, tween.core_, true); }
Sequence& Sequence::Append(const Sequence& sequence) { return Place(0.0, sequence.core_, true); }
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

Sequence& Sequence::OnComplete(std::function<void()> onComplete) {
    if (core_) core_->SetOnComplete(std::move(onComplete));
    return *this;
}

Sequence& Sequence::LinkTo(const Object& object) {
    if (core_) core_->Link(object.liveness());
    return *this;
}

Sequence& Sequence::LinkTo(const Transform& transform) {
    if (core_) core_->Link(transform.liveness());
    return *this;
}

void Sequence::Kill() const {
    if (core_) core_->Kill();
}

bool Sequence::IsActive() const { return core_ && !core_->finished(); }
bool Sequence::IsComplete() const { return core_ && core_->completed(); }
double Sequence::Duration() const { return core_ ? core_->duration() : 0.0; }

Signal Sequence::Completion() const {
    if (core_) return core_->completion();
    Signal done;
    done.Fire();
    return done;
}

}  // namespace engine
