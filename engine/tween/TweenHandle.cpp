/*
 * Forwards each handle call to the core the handle shares, reached by casting to the derived type
 * and reading its core_. With no core, setters and Kill do nothing, and queries fall back to
 * false, 0 or an already fired signal.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class Self>
TweenCore* TweenHandle<Self>::Core() const {
    return static_cast<const Self*>(this)->core_.get();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> onComplete) {
    if (TweenCore* c = Core()) c->SetOnComplete(std::move(onComplete));
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::LinkTo(const Object& object) {
    if (TweenCore* c = Core()) c->Link(object.liveness());
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::LinkTo(const Transform& transform) {
    if (TweenCore* c = Core()) c->Link(transform.liveness());
    return static_cast<Self&>(*this);
}

template <class Self>
void TweenHandle<Self>::Kill() const {
    if (TweenCore* c = Core()) c->Kill();
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    const TweenCore* c = Core();
    return c && !c->finished();
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    // Also false for a killed tween and an empty handle, though in both cases the completion
    // signal has fired.
    const TweenCore* c = Core();
    return c && c->completed();
}

template <class Self>
double TweenHandle<Self>::Duration() const {
    const TweenCore* c = Core();
    return c ? c->duration() : 0.0;
}

template <class Self>
Signal TweenHandle<Self>::Completion() const {
    if (const TweenCore* c = Core()) return c->completion();
    Signal done;
    done.Fire();
    return done;
}

// The members are defined here rather than in the header, so both handle types must be
// instantiated here for other files to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine
