/*
 * Pins down when a suspended routine continues (after elapsed time, in a given frame phase, at
 * another routine's end, on a signal) and what stops it for good. The tests put a Runner on a new
 * object, start a coroutine on it and mostly step the world with Frames, then compare the log, a
 * step counter or the errors and exceptions the world collected. Starting a routine on an active
 * object runs its body at once up to its first wait, so logs and counts include that step before
 * any frame has passed.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Runs routines given to it and records when each step of them happened.
class Runner : public Component {
    ENGINE_CLASS(Runner)
public:
    std::vector<std::string> log;
    // An entry reads name@frame:phase, with the phase as its enum number; tests that don't care
    // about the phase compare only the part before the colon.
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Runtime::Get().frameCount()) + ":" +
                      std::to_string(static_cast<int>(Runtime::Get().phase())));
    }
};

// The result goes through a reference, so endFrame has to outlive the routine. Zero serves as "not
// finished yet", which works because even a wait of 0 s ends on frame 1.
Routine Seconds(Runner& r, double s, std::uint64_t& endFrame) {
    co_await WaitForSeconds(s);
    endFrame = Runtime::Get().frameCount();
    r.Mark("done");
}

// Counts before it waits: steps is 1 right after the start and grows by one with each frame.
Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

struct Routines : ::testing::Test, testing_support::TestWorld {};

}  // namespace

TEST_F(Routines, WaitForSecondsEndsOnTheFrameWithEnoughElapsedTime) {
    struct Case {
        double seconds;
        double frame;
        std::uint64_t frames;
    } cases[] = {{0.2, 1.0 / 60, 12}, {0.5, 1.0 / 60, 30}, {0.2, 1.0 / 30, 6}, {0.0, 1.0 / 60, 1}, {0.3, 0.1, 3}};
    for (const auto& c : cases) {
        // The expected values are absolute frame numbers, so every case has to start counting from
        // frame 0 again.
        engine::ProcessState::Reset();
        auto o = SceneObject::Create("r");
        auto& r = o->AddComponent<Runner>();
        std::uint64_t end = 0;
        r.StartRoutine(Seconds(r, c.seconds, end));
        // Stops at the frame that set end; the cap of 100 makes a routine that never ends fail the
        // comparison instead of hanging the run.
        for (int i = 0; i < 100 && end == 0; ++i) Runtime::Get().Frame(c.frame);
        EXPECT_EQ(end, c.frames) << c.seconds << " s at " << c.frame;
    }
}

TEST_F(Routines, EachWaitResumesInItsPhase) {
    auto o = SceneObject::Create("r");
    auto& r = o->AddComponent<Runner>();
    auto co = [](Runner& r) -> Routine {
        r.Mark("start");
        co_await NextFrame();
        r.Mark("frame");
        // Asked for during frame 1's routine phase, this resumes at the end of that same frame.
        // The next one is asked for in the end-of-frame phase itself and so waits for frame 2's.
        co_await EndOfFrame();
        r.Mark("end");
        co_await EndOfFrame();
        r.Mark("end2");
        // Asked for at the end of frame 2, when 0.033 s have passed and the first 0.02 s step is
        // already behind, so it takes the step that falls due in frame 3.
        co_await NextPhysicsStep();
        r.Mark("physics");
    };
    r.StartRoutine(co(r));
    Frames(4);
    const auto P = [](FramePhase p) { return std::to_string(static_cast<int>(p)); };
    EXPECT_EQ(r.log, (std::vector<std::string>{"start@0:" + P(FramePhase::Idle), "frame@1:" + P(FramePhase::Routines),
                                                "end@1:" + P(FramePhase::EndOfFrame),
                                                "end2@2:" + P(FramePhase::EndOfFrame),
                                                // 3 frames of 1/60 s make the second 0.02 s step at frame 3
                                                "physics@3:" + P(FramePhase::Physics)}));
}

TEST_F(Routines, WaitingOnAnotherRoutineResumesInTheSameStep) {
    auto o = SceneObject::Create("r");
    auto& r = o->AddComponent<Runner>();
    auto inner = [](Runner& r) -> Routine {
        co_await NextFrame();
        r.Mark("inner");
    };
    // The coroutine reaches inner through this closure, which its frame does not copy, so both
    // lambdas have to stay alive until the routine has ended.
    auto outer = [&inner](Runner& r) -> Routine {
        co_await r.StartRoutine(inner(r));
        r.Mark("outer");
    };
    r.StartRoutine(outer(r));
    Frames(1);
    ASSERT_EQ(r.log.size(), 2u);
    // Seven characters cover the name and the frame number and leave the phase out.
    EXPECT_EQ(r.log[0].substr(0, 7), "inner@1");
    EXPECT_EQ(r.log[1].substr(0, 7), "outer@1");
}

TEST_F(Routines, SignalReleasesWaitersAtOnce) {
    auto o = SceneObject::Create("r");
    auto& r = o->AddComponent<Runner>();
    Signal signal;
    // The signal is taken by value, yet firing the test's own one releases this wait: copies share
    // one state.
    auto co = [](Runner& r, Signal s) -> Routine {
        co_await s;
        r.Mark("released");
    };
    r.StartRoutine(co(r, signal));
    Frames(3);
    EXPECT_TRUE(r.log.empty());
    // No frame follows before the log is checked, so the waiter has to resume inside Fire itself.
    signal.Fire();
    ASSERT_EQ(r.log.size(), 1u);
    r.StartRoutine(co(r, signal));  // an already fired signal does not wait
    EXPECT_EQ(r.log.size(), 2u);
}

TEST_F(Routines, NeverResumeAfterTheOwnerIsDestroyedOrDeactivated) {
    for (bool destroy : {true, false}) {
        engine::ProcessState::Reset();
        auto o = SceneObject::Create("r");
        auto& r = o->AddComponent<Runner>();
        int steps = 0;
        auto ref = r.StartRoutine(Forever(steps));
        Frames(2);
        // One step at the start and one in each of the two frames.
        EXPECT_EQ(steps, 3);
        if (destroy) Destroy(*o);
        else o->SetActive(false);
        // Finished at once, though a destroyed object is only freed at the end of the frame.
        EXPECT_TRUE(ref.Finished());
        Frames(3);
        // Activating the object again must not revive the routine it stopped.
        if (!destroy) o->SetActive(true);
        Frames(2);
        EXPECT_EQ(steps, 3) << (destroy ? "destroyed" : "deactivated");
    }
}

TEST_F(Routines, ARoutineThatDestroysItsOwnerStopsSafely) {
    auto o = SceneObject::Create("r");
    auto& r = o->AddComponent<Runner>();
    auto co = [](Runner& r) -> Routine {
        co_await NextFrame();
        r.sceneObject().SetActive(false);  // stops this very routine while it runs
        // Still uses r after the routine was stopped, so neither the coroutine's frame nor its
        // owner may be freed before the body reaches its next wait.
        Destroy(r.sceneObject());
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its owner went";
    };
    r.StartRoutine(co(r));
    Frames(4);
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(Routines, ExceptionInARoutineIsLoggedAndEndsIt) {
    auto o = SceneObject::Create("r");
    auto& r = o->AddComponent<Runner>();
    auto co = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    auto ref = r.StartRoutine(co());
    Frames(2);
    // The throw comes on frame 1, inside Frames; it must not escape to the caller, only end the
    // routine and leave its message in Exceptions.
    EXPECT_TRUE(ref.Finished());
    EXPECT_EQ(Exceptions(), std::vector<std::string>{"routine failed"});
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    auto o = SceneObject::Create("sleepy");
    auto& r = o->AddComponent<Runner>();
    o->SetActive(false);
    int steps = 0;
    auto ref = r.StartRoutine(Forever(steps));
    // Not even the part before the first wait runs, and the caller still gets a ref it can query.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(ref.Finished());
    EXPECT_EQ(Errors().size(), 1u);
}
