#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A timeline of tweens, nested sequences and callbacks. Like a tween it runs at once, first advancing in the
// frame after the one it was made in; fill it before then. Its time runs linearly; each member keeps its own
// ease. A member whose target dies is killed on its own and the rest play on; a sequence linked to an object
// with LinkTo dies as a whole with it. Copies share the sequence.
class Sequence : public TweenHandle<Sequence> {
public:
    static Sequence Create();

    // An empty handle: inactive, and its completion has already happened.
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the start time of the member added last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(double time, const Tween& tween);
    Sequence& Insert(double time, const Sequence& sequence);
    // A gap at the end of the timeline.
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double time, std::function<void()> callback);

    // Kill() stops the sequence and every member still running.

private:
    friend class TweenHandle<Sequence>;
    Sequence& Place(double time, const std::shared_ptr<TweenCore>& member, bool atEnd);

    std::shared_ptr<SequenceCore> core_;
};

}  // namespace engine
