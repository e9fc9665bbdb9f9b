/*
 * Puts routines to sleep: await_suspend records in the RoutineState what is awaited and, for timed
 * waits, the earliest frame or step, which the Runtime checks as it goes through its routines.
 * Waiting on a routine or Signal instead leaves a weak pointer with the target, which resumes its
 * waiters when it ends or fires.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

}  // namespace

// Returning normally takes the coroutine to its final suspend, so a routine that threw counts as
// done and its waiters go on.
void Routine::promise_type::unhandled_exception() { Log::CurrentException(); }

bool RoutineRef::Finished() const {
    auto s = state_.lock();
    return !s || s->Finished();
}

void RoutineRef::await_suspend(Routine::Handle h) const {
    RoutineState& self = StateOf(h);
    self.wait = RoutineWait::Routine;
    if (auto target = state_.lock()) target->waiters.push_back(self.weak_from_this());
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = RoutineWait::NextFrame;
    s.eligibleFrame = Runtime::Get().frameCount() + 1;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Runtime& rt = Runtime::Get();
    RoutineState& s = StateOf(h);
    s.wait = RoutineWait::EndOfFrame;
    // Awaited in frame 7 before this phase, it resumes in frame 7; during the phase, after it or
    // between frames, in frame 8.
    const bool beforeEndOfFrame = rt.phase() != FramePhase::Idle && rt.phase() < FramePhase::EndOfFrame;
    s.eligibleFrame = rt.frameCount() + (beforeEndOfFrame ? 0 : 1);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = RoutineWait::PhysicsStep;
    s.eligiblePhysicsStep = Runtime::Get().physicsStepCount() + 1;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Runtime& rt = Runtime::Get();
    RoutineState& s = StateOf(h);
    s.wait = RoutineWait::Seconds;
    s.eligibleFrame = rt.frameCount() + 1;
    s.waitStart = rt.time();
    s.waitSeconds = seconds;
}

Signal::Signal() : state_(std::allocate_shared<SignalState>(PoolAllocator<SignalState>())) {}

bool Signal::Fired() const { return state_->fired; }

void Signal::Fire() {
    if (state_->fired) return;
    state_->fired = true;
    // Taken out first, so that the loop uses no member: a resumed routine may destroy this Signal.
    auto waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (auto& w : waiters) {
        if (auto r = w.lock(); r && r->wait == RoutineWait::Signal) Runtime::Get().ResumeWaiter(r);
    }
}

void Signal::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = RoutineWait::Signal;
    state_->waiters.push_back(s.weak_from_this());
}

}  // namespace engine
