#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FramePool.h"
#include "engine/core/Object.h"
#include "engine/core/StdCompat.h"

namespace engine {

class Component;
struct RoutineState;

// The return type of a routine: `Routine SnapOffCo() { co_await WaitForSeconds(0.2f); ... }`.
// Its body does not run until a component starts it with StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the pool: a routine started at every tap and landing allocates nothing once warm.
        static void* operator new(std::size_t size) { return FramePool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Give(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, PhysicsStep, Routine, Signal };

// A started routine, kept by the runtime.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<Liveness> ownerLive;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t eligibleFrame = 0;        // NextFrame, Seconds, EndOfFrame
    std::uint64_t eligiblePhysicsStep = 0;  // PhysicsStep
    double waitStart = 0.0;
    double waitSeconds = 0.0;
    bool running = false;
    bool done = false;     // the body has run to its end
    bool stopped = false;  // stopped before its end; never resumed again
    std::vector<std::weak_ptr<RoutineState>, PoolAllocator<std::weak_ptr<RoutineState>>> waiters;

    bool Finished() const { return done || stopped; }
};

// A handle on a started routine: to stop it or to wait until it ends.
class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    // True once the routine has ended or been stopped (also for an empty handle).
    bool Finished() const;
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

    // `co_await StartRoutine(OtherCo())` waits until the other routine ends.
    bool await_ready() const { return Finished(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits. Each has a user-declared constructor (see design notes on braced temporaries in co_await).
struct NextFrame {
    NextFrame() {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct EndOfFrame {
    EndOfFrame() {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct NextPhysicsStep {
    NextPhysicsStep() {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
    double seconds;
};

// A one-shot completion that routines can wait on; firing it resumes its waiters at once, in the same step.
// Copies share the same completion.
class Signal {
public:
    Signal();
    void Fire();
    bool Fired() const;

    bool await_ready() const { return Fired(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}

private:
    struct SignalState {
        bool fired = false;
        std::vector<std::weak_ptr<RoutineState>, PoolAllocator<std::weak_ptr<RoutineState>>> waiters;
    };
    std::shared_ptr<SignalState> state_;
};

}  // namespace engine
