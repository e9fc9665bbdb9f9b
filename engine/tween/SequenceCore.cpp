/*
 * Keeps a timeline's members sorted by start time and plays them by handing each one the
 * sequence's time less its own start. Changes are accepted only before the sequence starts or
 * finishes, so the order and duration stay fixed while Step walks the list.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SequenceCore::CanChange(std::string_view what) const {
    if (!started() && !finished()) return true;
    Log::Error("Can't " + std::string(what) + " a sequence that has started, completed or been killed");
    return false;
}

void SequenceCore::Insert(Member member) {
    // upper_bound finds the place after members with an equal start, which keeps them in the order
    // they were added.
    auto at = std::upper_bound(members_.begin(), members_.end(), member.start,
                               [](double t, const Member& m) { return t < m.start; });
    lastStart_ = member.start;
    members_.insert(at, std::move(member));
}

bool SequenceCore::Place(double time, std::shared_ptr<TweenCore> member) {
    if (!member || !CanChange("add to")) return false;
    if (member.get() == this || member->started() || member->finished() || member->nested()) {
        Log::Error("A tween can join a sequence only before it has started and if it is in no other sequence");
        return false;
    }
    time = std::max(time, 0.0);
    member->MarkNested();
    // The member's duration is read once, here, so fill a nested sequence before adding it. A 2 s
    // member at 3 stretches a 4 s timeline to 5.
    duration_ = std::max(duration_, time + member->duration());
    Insert({time, std::move(member), {}});
    return true;
}

bool SequenceCore::PlaceCallback(double time, std::function<void()> callback) {
    if (!CanChange("add to")) return false;
    time = std::max(time, 0.0);
    duration_ = std::max(duration_, time);
    Insert({time, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::Extend(double seconds) {
    if (!CanChange("extend")) return false;
    // The gap counts as the last addition: a Join after it starts where the gap begins, not where
    // it ends.
    lastStart_ = duration_;
    duration_ += std::max(seconds, 0.0);
    return true;
}

void SequenceCore::Step(double time, bool last) {
    // Members are in start order, so one that starts where another ends reads its start value after that one
    // has landed.
    for (std::size_t i = 0; i < members_.size() && !finished(); ++i) {
        Member& m = members_[i];
        // The last step visits all remaining members, so rounding in the time cannot leave one
        // out.
        if (time < m.start - kTimeEpsilon && !last) break;
        if (m.tween) {
            m.tween->AdvanceTo(time - m.start);
        } else if (!m.called) {
            // Each Step begins again at the first member; this flag keeps the callback from
            // running twice.
            m.called = true;
            if (m.callback) Invoke(m.callback);
        }
    }
}

void SequenceCore::OnKill() {
    for (Member& m : members_) {
        if (m.tween) m.tween->Kill();
    }
}

}  // namespace engine
