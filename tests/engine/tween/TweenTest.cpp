/*
 * Drives tweens through whole engine frames and checks where they land, in which frame they step,
 * and how they end. A test typically starts tweens on a scene object's transform or on a float
 * callback, runs frames, and compares the outcome with a value worked out beforehand. Frames(n)
 * runs n frames of 1/60 s, so a tween of 0.1 s needs six; Runtime's Frame takes any other frame
 * time. Landings that must be exact are compared with ==, while turns and halfway positions get a
 * small tolerance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ProcessState.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Tweens : ::testing::Test, testing_support::TestWorld {};

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Makes a tween from inside a frame, as game code does.
class MakesTweenOnFrame : public Component {
    ENGINE_CLASS(MakesTweenOnFrame)
public:
    std::vector<float> seen;
    Tween made;

protected:
    void OnFrame() override {
        // A duration of 0 marks the handle as not yet made, so later frames do not start a second
        // tween. The callback writes into this component, which therefore has to outlive the
        // tween.
        if (made.Duration() == 0.0)
            made = Tween::Float(0, 1, 0.1, [this](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    }
};

class Plain : public Component {
    ENGINE_CLASS(Plain)
};

}  // namespace

// The frame count is the smallest whose summed time reaches the duration: 0.5 s at 1/7 s takes 4
// frames, since 3/7 is about 0.43. Thirty frames of 1/60 s must also be enough for 0.5 s, so
// rounding in the sum may not cost an extra frame. A duration of 0 still takes one step.
TEST_F(Tweens, LandExactlyOnTheEndAtTheFirstFrameWithEnoughTime) {
    struct Case {
        double duration;
        double frame;
        int frames;
    } cases[] = {{0.5, 1.0 / 60, 30}, {0.5, 1.0 / 7, 4}, {0.5, 0.3, 2}, {0.2, 1.0 / 60, 12},
                 {0.1, 1.0 / 7, 1},   {0.3, 0.1, 3},     {0.0, 1.0 / 60, 1}};
    const glm::vec3 target(0.1f, -7.3f, 1.0f / 3);
    for (const auto& c : cases) {
        for (Ease ease : {Ease::OutQuad, Ease::InExpo, Ease::InBack, Ease::OutSine}) {
            ProcessState::Reset();
            auto o = SceneObject::Create("mover");
            o->transform().SetPosition({2, 2, 2});
            float last = 0;
            int steps = 0;
            Tween value = Tween::Float(0.0f, 16.3f, c.duration, [&](float v) {
                last = v;
                ++steps;
            }).SetEase(ease);
            // Same duration and ease as the float tween, so it has to finish in the same frame;
            // the loop watches only the other one.
            Tween move = Tween::Move(o->transform(), target, c.duration).SetEase(ease);
            int frames = 0;
            // The cap ends the loop if a tween never finishes; the longest case needs 30 frames.
            while (value.IsActive() && frames < 100) {
                Runtime::Get().Frame(c.frame);
                ++frames;
            }
            const auto what = ::testing::Message() << c.duration << " s at " << c.frame << ", ease " << int(ease);
            EXPECT_EQ(frames, c.frames) << what;
            EXPECT_EQ(steps, c.frames) << what;
            EXPECT_EQ(last, 16.3f) << what;
            EXPECT_TRUE(move.IsComplete()) << what;
            // Equality is exact on purpose: start + (target - start) in floats need not round back
            // to the target, so the last step has to land on the target itself.
            EXPECT_EQ(o->transform().position(), target) << what;
        }
    }
}

TEST_F(Tweens, AMoveByAloneEndsExactlyAtStartPlusOffset) {
    auto o = SceneObject::Create("lorry");
    o->transform().SetPosition({0.1f, 0.2f, 0.3f});
    // The handle is dropped here, and the tween has to run on without it. Two frames of 1/7 s give
    // 0.286 s, short of 0.3, so the third one lands it.
    Tween::MoveBy(o->transform(), {10.0f / 3, 0, -0.7f}, 0.3).SetEase(Ease::InBack);
    Runtime::Get().Frame(1.0 / 7);
    Runtime::Get().Frame(1.0 / 7);
    Runtime::Get().Frame(1.0 / 7);
    EXPECT_EQ(o->transform().position(), glm::vec3(0.1f, 0.2f, 0.3f) + glm::vec3(10.0f / 3, 0, -0.7f));
}

TEST_F(Tweens, AreFirstSteppedInTheFrameAfterTheOneTheyAreMadeIn) {
    auto o = SceneObject::Create("maker");
    auto& maker = o->AddComponent<MakesTweenOnFrame>();
    Frames(1);  // OnFirstFrame is this frame; OnFrame makes the tween
    EXPECT_TRUE(maker.seen.empty());
    Frames(1);
    ASSERT_EQ(maker.seen.size(), 1u);
    EXPECT_NEAR(maker.seen[0], (1.0 / 60) / 0.1, 1e-6);  // one frame of time, not two
    // These make six steps in all, which is the full 0.1 s, so the last value is exactly 1.
    Frames(5);
    EXPECT_EQ(maker.seen.back(), 1.0f);
    EXPECT_EQ(maker.seen.size(), 6u);
}

// Each relative tween has to add its own share of change. If one wrote an absolute position or
// rotation, it would wipe out what the others had done in the same frame.
TEST_F(Tweens, ConcurrentRelativeMovesAndTurnsAddUp) {
    auto o = SceneObject::Create("brick");
    Transform& t = o->transform();
    const glm::vec3 start(1, 2, 3), up(0, 3, 0), across(-4, 0, 2.5f);
    t.SetPosition(start);
    Tween::MoveBy(t, up, 0.2).SetEase(Ease::Linear);
    Tween::MoveBy(t, across, 0.3).SetEase(Ease::InCubic);
    Tween::RotateBy(t, {0, 1, 0}, 30, 0.2);
    Tween::RotateBy(t, {0, 1, 0}, 60, 0.3).SetEase(Ease::Linear);
    Frames(6);  // 0.1 s
    // A third of the 0.3 s has passed, and InCubic cubes it: 1/27 of the sideways move is done,
    // while the linear 0.2 s lift is at one half.
    const float x = 0.1f / 0.3f;
    EXPECT_NEAR(glm::distance(t.position(), start + up * 0.5f + across * (x * x * x)), 0.0f, 1e-5f);
    Frames(12);  // 0.3 s
    EXPECT_NEAR(glm::distance(t.position(), start + up + across), 0.0f, 1e-5f);
    // q and -q are the same rotation, so the absolute dot product is compared with 1. Both turns
    // share the y axis, so 30 and 60 degrees make 90 in whatever order they are applied.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), AboutY(90))), 1.0f, 1e-6f);
}

// The two headings are 20 degrees apart one way and 340 the other. Their quaternions have a dot
// product of cos(170°), about -0.98, so interpolating without flipping one sign would go the long
// way round.
TEST_F(Tweens, TurnToTakesTheShorterWay) {
    auto o = SceneObject::Create("brick");
    o->transform().SetRotation(AboutY(170));
    Tween::Rotate(o->transform(), AboutY(-170), 0.1).SetEase(Ease::Linear);
    Frames(3);  // halfway: through 180, not through 0
    EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), AboutY(180))), 1.0f, 1e-5f);
    Frames(3);
    EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), AboutY(-170))), 1.0f, 1e-6f);
}

TEST_F(Tweens, LocalTweensWorkInTheParentsFrame) {
    auto parent = SceneObject::Create("stack");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(AboutY(90));
    auto mover = parent->CreateChild("mover");
    auto lifter = parent->CreateChild("lifter");
    lifter->transform().SetLocalPosition({0, 0, 2});
    Tween::MoveLocal(mover->transform(), {0, 0, 2}, 0.1);
    Tween::MoveLocalBy(lifter->transform(), {0, 1, 0}, 0.1);
    Tween::ScaleLocal(lifter->transform(), {2, 2, 2}, 0.1);
    Tween::RotateLocal(lifter->transform(), AboutY(90), 0.1);
    Frames(6);
    EXPECT_EQ(mover->transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(lifter->transform().localPosition(), glm::vec3(0, 1, 2));
    EXPECT_EQ(lifter->transform().localScale(), glm::vec3(2));
    // The parent's turn of 90 degrees about y carries local +z to world +x, so local (0, 0, 2)
    // becomes (2, 0, 0), plus the parent's 10 along x.
    EXPECT_NEAR(glm::distance(mover->transform().position(), glm::vec3(12, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(lifter->transform().position(), glm::vec3(12, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(lifter->transform().rotation(), AboutY(180))), 1.0f, 1e-6f);
}

TEST_F(Tweens, AreKilledWhenTheirTargetIsDestroyed) {
    // Destroyed between frames, from a frame's hooks, or freed already: the tween stops and never touches it.
    for (int when = 0; when < 2; ++when) {
        ProcessState::Reset();
        auto o = SceneObject::Create("brick");
        auto holder = SceneObject::Create("holder");
        auto& c = holder->AddComponent<Plain>();
        int steps = 0, completions = 0;
        Tween move = Tween::MoveBy(o->transform(), {0, 5, 0}, 0.5).OnComplete([&] { ++completions; });
        // A float tween has no target object of its own; the link makes it end with the component,
        // although the holder object lives on.
        Tween value = Tween::Float(0, 1, 0.5, [&](float) { ++steps; }).LinkTo(c);
        Frames(3);
        const int stepsBefore = steps;
        Destroy(*o);
        Destroy(c);
        if (when == 1) Frames(1);  // both freed at the end of this frame; the tweens saw them destroying first
        // Forty frames are 0.67 s, more than the 0.5 s duration, so a tween that survived would
        // have finished and shown up in the counts below.
        Frames(40);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(move.IsComplete());
        EXPECT_FALSE(value.IsActive());
        EXPECT_EQ(steps, stepsBefore);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(TweenSystem::Get().RunningCount(), 0u);
    }
}

TEST_F(Tweens, KillStopsWithoutCompleting) {
    auto o = SceneObject::Create("brick");
    int completions = 0;
    Tween move = Tween::Move(o->transform(), {0, 10, 0}, 0.5).OnComplete([&] { ++completions; });
    Frames(3);
    const glm::vec3 at = o->transform().position();
    move.Kill();
    Frames(40);
    EXPECT_EQ(o->transform().position(), at);
    EXPECT_EQ(completions, 0);
    // Completion() fires on a kill too, unlike the OnComplete callback, so whatever waits on it is
    // released; it does not tell whether the end was reached.
    EXPECT_TRUE(move.Completion().Fired());
}

TEST_F(Tweens, AThrowingStepCallbackIsLoggedAndKillsOnlyThatTween) {
    int otherSteps = 0;
    Tween bad = Tween::Float(0, 1, 0.5, [](float) { throw std::runtime_error("step failed"); });
    Tween good = Tween::Float(0, 1, 0.1, [&](float) { ++otherSteps; });
    Frames(10);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsComplete());
    EXPECT_EQ(otherSteps, 6);
    // One entry, though ten frames ran: after its first throw the tween is not stepped again.
    EXPECT_EQ(Exceptions(), std::vector<std::string>{"step failed"});
}
