#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {

class TweenCore;

// What a Tween and a Sequence handle share: the calls that reach their running core, if any.
template <class Self>
class TweenHandle {
public:
    Self& OnComplete(std::function<void()> onComplete);
    Self& LinkTo(const Object& object);
    Self& LinkTo(const Transform& transform);

    void Kill() const;
    // Neither completed nor killed yet.
    bool IsActive() const;
    bool IsComplete() const;
    double Duration() const;
    // `co_await handle.Completion()` goes on in the very tween step in which it completes (or when killed); an
    // empty handle's completion has already happened.
    Signal Completion() const;

private:
    TweenCore* Core() const;
};

}  // namespace engine
