/*
 * Checks the timing of sequences: where members are placed, in which frame they start and end, and
 * what happens when a sequence is killed, loses a target or is changed too late. Frames(n)
 * advances the world at 60 frames per second, so 0.1 s is 6 frames and the expected frame numbers
 * follow from the start times. Waiter and WaitCo record when a routine waiting on a sequence is
 * let go. Tests that loop over several cases reset the process state first, so that frame counts
 * start afresh.
 */
#include <gtest/gtest.h>

#include <map>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ProcessState.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Sequences : ::testing::Test, testing_support::TestWorld {};

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class Waiter : public Component {
    ENGINE_CLASS(Waiter)
public:
    // Stays 0 until the routine resumes, which tests read as still waiting.
    std::uint64_t releasedFrame = 0;
    FramePhase releasedPhase = FramePhase::Idle;
    glm::vec3 positionAtRelease{0.0f};
};

// The sequence is taken by value so that the handle lives in the coroutine while it is suspended;
// the waiter and the watched transform are not kept alive by it. A null watched skips the
// position.
Routine WaitCo(Waiter& w, Sequence sequence, Transform* watched) {
    co_await sequence.Completion();
    w.releasedFrame = Runtime::Get().frameCount();
    w.releasedPhase = Runtime::Get().phase();
    if (watched) w.positionAtRelease = watched->position();
}

bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-5f) {
    // A quaternion and its negative describe the same rotation, so a dot product of -1 counts as
    // equal too.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < tolerance;
}

}  // namespace

TEST_F(Sequences, FlightUpAcrossTurnAndDownLandsOnTheTargetAndReleasesTheWaiterAtOnce) {
    auto brick = SceneObject::Create("brick");
    Transform& t = brick->transform();
    const glm::vec3 start(1, 0, 1), target(5, 2, -3), across(4, 0, -4);
    t.SetPosition(start);
    Sequence flight = Sequence::Create();
    // Join starts with the member appended last, Append at the end so far: up 0 to 0.2, across 0
    // to 0.3, turn 0.3 to 0.4, down 0.4 to 0.5. The first two move the same transform at once, so
    // each must add its own share without overwriting the other's.
    flight.Append(Tween::MoveBy(t, {0, 3, 0}, 0.2).SetEase(Ease::Linear))
        .Join(Tween::MoveBy(t, across, 0.3).SetEase(Ease::InCubic))
        .Append(Tween::Rotate(t, AboutY(90), 0.1))
        .Append(Tween::Move(t, target, 0.1).SetEase(Ease::InExpo));
    EXPECT_DOUBLE_EQ(flight.Duration(), 0.5);
    auto owner = SceneObject::Create("level");
    auto& waiter = owner->AddComponent<Waiter>();
    waiter.StartRoutine(WaitCo(waiter, flight, &t));

    Frames(12);
    EXPECT_NEAR(t.position().y, 3.0f, 1e-6f);
    Frames(6);  // 0.3 s: straight above the target, not yet turned
    EXPECT_NEAR(glm::distance(t.position(), start + glm::vec3(0, 3, 0) + across), 0.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(t.rotation(), glm::quat(1, 0, 0, 0)));
    Frames(6);  // 0.4 s: turned, still up high
    EXPECT_TRUE(SameRotation(t.rotation(), AboutY(90), 1e-6f));
    EXPECT_NEAR(t.position().y, 3.0f, 1e-5f);
    EXPECT_EQ(waiter.releasedFrame, 0u);
    Frames(6);
    // Compared exactly: the last step has to land on the target itself, not on an eased value
    // close to it.
    EXPECT_EQ(t.position(), target);
    EXPECT_TRUE(flight.IsComplete());
    EXPECT_EQ(waiter.releasedFrame, 30u);
    // The routine resumes within the tween phase of the finishing frame, so it sees the final
    // position with no frame in between.
    EXPECT_EQ(waiter.releasedPhase, FramePhase::Tweens);
    EXPECT_EQ(waiter.positionAtRelease, target);
}

TEST_F(Sequences, PlaceMembersByAppendJoinAndInsert) {
    // frame of each member's first step and of its completion, at 60 frames per second
    std::map<std::string, std::pair<int, int>> seen;
    auto member = [&seen](const std::string& name, double duration) {
        // These callbacks run long after member has returned, so name is captured by value; seen
        // belongs to the test and outlives them. A first frame of 0 means not stepped yet.
        return Tween::Float(0, 1, duration,
                            [&seen, name](float) {
                                auto& s = seen[name];
                                if (s.first == 0) s.first = static_cast<int>(Runtime::Get().frameCount());
                            })
            .OnComplete([&seen, name] { seen[name].second = static_cast<int>(Runtime::Get().frameCount()); });
    };
    int calledAt = 0;
    int completedAt = 0;
    Sequence inner = Sequence::Create();
    inner.Append(member("g", 0.1)).Append(member("h", 0.1));
    Sequence s = Sequence::Create();
    // Up to c the end is at 0.3 s, and d (0.05 to 0.15) and inner (0.1 to 0.3) do not push it out.
    // The interval moves it to 0.5, where the callback sits; f joins the callback and ends at 0.6.
    s.Append(member("a", 0.2))
        .Join(member("b", 0.1))
        .Append(member("c", 0.1))
        .Insert(0.05, member("d", 0.1))
        .Insert(0.1, inner)
        .AppendInterval(0.2)
        .AppendCallback([&] { calledAt = static_cast<int>(Runtime::Get().frameCount()); })
        .Join(member("f", 0.1))
        .OnComplete([&] { completedAt = static_cast<int>(Runtime::Get().frameCount()); });
    EXPECT_DOUBLE_EQ(s.Duration(), 0.6);
    Frames(40);
    using P = std::pair<int, int>;
    EXPECT_EQ(seen["a"], P(1, 12));
    EXPECT_EQ(seen["b"], P(1, 6));
    // Frame 12 is 0.2 s, where a ends and c begins: a member takes its first step in the very
    // frame its predecessor completes.
    EXPECT_EQ(seen["c"], P(12, 18));
    EXPECT_EQ(seen["d"], P(3, 9));
    EXPECT_EQ(seen["g"], P(6, 12));
    EXPECT_EQ(seen["h"], P(12, 18));
    EXPECT_EQ(seen["f"], P(30, 36));
    EXPECT_EQ(calledAt, 30);
    EXPECT_EQ(completedAt, 36);
}

TEST_F(Sequences, FinishExactlyAtAwkwardFrameTimes) {
    for (double frame : {1.0 / 60, 1.0 / 7, 0.3}) {
        ProcessState::Reset();
        auto lorry = SceneObject::Create("lorry");
        auto fresh = SceneObject::Create("fresh");
        lorry->transform().SetPosition({0.3f, 0, 0.7f});
        fresh->transform().SetPosition({-8, 0, 0.7f});
        Sequence s = Sequence::Create();
        s.Append(Tween::MoveBy(lorry->transform(), {10, 0, 0}, 0.3).SetEase(Ease::InBack))
            .Append(Tween::Move(fresh->transform(), {0.3f, 0, 0.7f}, 0.6).SetEase(Ease::OutSine));
        int frames = 0;
        // The cap turns a sequence that never ends into a failed count instead of a hang.
        while (s.IsActive() && frames < 100) {
            Runtime::Get().Frame(frame);
            ++frames;
        }
        // Time left over when one member ends must flow into the next. At 1/7 s, 0.9 s takes 7
        // frames; dropping the rest at 0.3 s would take 3 + 5 = 8. The 1e-6 stops rounding noise
        // in 0.9 / 0.3 from turning 3 into 4.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(0.9 / frame - 1e-6))) << frame;
        EXPECT_EQ(lorry->transform().position(), glm::vec3(10.3f, 0, 0.7f)) << frame;
        EXPECT_EQ(fresh->transform().position(), glm::vec3(0.3f, 0, 0.7f)) << frame;
    }
}

TEST_F(Sequences, AMemberWhoseTargetDiesIsKilledAndTheRestPlaysOn) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    Sequence s = Sequence::Create();
    Tween doomed = Tween::Move(a->transform(), {0, 9, 0}, 0.5);
    s.Append(doomed).Join(Tween::Move(b->transform(), {0, 4, 0}, 0.5));
    Frames(5);
    Destroy(*a);
    Frames(40);
    EXPECT_FALSE(doomed.IsActive());
    // Neither active nor complete means killed. The sequence itself still completes, since the 45
    // frames outlast its 0.5 s.
    EXPECT_FALSE(doomed.IsComplete());
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(b->transform().position(), glm::vec3(0, 4, 0));
}

TEST_F(Sequences, KilledOrLinkedToADyingObjectTheyStopAllMembersAndReleaseWaiters) {
    for (bool byLink : {false, true}) {
        ProcessState::Reset();
        auto brick = SceneObject::Create("brick");
        auto lorry = SceneObject::Create("lorry");
        auto owner = SceneObject::Create("level");
        auto& waiter = owner->AddComponent<Waiter>();
        int callbacks = 0;
        Sequence s = Sequence::Create();
        Tween lift = Tween::MoveBy(brick->transform(), {0, 3, 0}, 0.5);
        s.Append(lift).InsertCallback(0.4, [&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
        // The linked lorry is not what the tween moves, so the brick can only stop because the
        // whole sequence does.
        if (byLink) s.LinkTo(lorry->transform());
        waiter.StartRoutine(WaitCo(waiter, s, nullptr));
        Frames(6);
        const glm::vec3 at = brick->transform().position();
        if (byLink) {
            Destroy(*lorry);
            Frames(1);
        } else {
            s.Kill();
        }
        // Kill releases the waiter on the spot, with the count still at 6; a dead link is noticed
        // when the next frame runs, hence 7.
        EXPECT_EQ(waiter.releasedFrame, 6u + (byLink ? 1 : 0));
        Frames(40);
        EXPECT_FALSE(lift.IsActive());
        EXPECT_EQ(brick->transform().position(), at);
        // The callback at 0.4 s was still ahead and completion never came, so neither may fire
        // afterwards.
        EXPECT_EQ(callbacks, 0);
        EXPECT_FALSE(s.IsComplete());
        EXPECT_EQ(TweenSystem::Get().RunningCount(), 0u);
    }
}

TEST_F(Sequences, RefuseMembersThatAlreadyRunAndChangesOnceStarted) {
    auto o = SceneObject::Create("o");
    Tween running = Tween::Move(o->transform(), {1, 0, 0}, 0.5);
    Sequence s = Sequence::Create();
    Frames(1);
    // Created after the frame, so late itself has not started and the refusal can only be due to
    // the member.
    Sequence late = Sequence::Create();
    late.Append(running);  // already stepped once on its own
    EXPECT_DOUBLE_EQ(late.Duration(), 0.0);
    s.Append(Tween::Move(o->transform(), {2, 0, 0}, 0.5));  // s has started (empty, it even completed)
    EXPECT_DOUBLE_EQ(s.Duration(), 0.0);
    EXPECT_EQ(Errors().size(), 2u);
    Frames(30);
    EXPECT_TRUE(running.IsComplete());  // left running on its own
}
