/*
 * Drives a frame loop on a clock that moves only when the test or a requested sleep moves it, so
 * frame pacing is checked without waiting. The fixture steps that clock by one display period,
 * turns the loop and reads the engine's own frame counter, game time and number of presents. The
 * engine is reached through static calls and outlives each loop, so most checks compare values
 * before and after a step or clear the fake's counter first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Redraw.h"
#include "support/DrawCounter.h"

using namespace engine;

namespace {

// A platform on a clock the test moves: each turn comes `displayPeriod` after the last, as a display's frames
// do, and the loop's sleeps are only recorded.
class FakePlatform final : public Platform {
public:
    double Now() const override { return now; }
    void WaitForEvents(double seconds) override {
        sleeps.push_back(seconds);
        now += seconds;
        // The countdown is what ends Run(): with turnsLeft at 10, the tenth sleep clears open, and
        // PumpEvents() then reports false.
        if (--turnsLeft <= 0) open = false;
    }
    bool PumpEvents() override { return open; }
    void Present() override { ++presented; }
    bool OpenAudioOut() override { return false; }
    void OpenStorage() override {}

    double now = 100.0;
    bool open = true;
    int turnsLeft = 1 << 30;
    int presented = 0;
    std::vector<double> sleeps;
};

struct Loop : ::testing::Test {
    void SetUp() override { testing_support::DrawCounter::Get().Start(); }
    void TearDown() override { testing_support::DrawCounter::Get().Stop(); }

    // Turns the loop on a display of `hz` for one second of its clock; the frames the engine ran.
    std::uint64_t FramesInASecond(FrameLoop& loop, double hz) {
        // The counter belongs to the shared Runtime, so only the difference says what this loop
        // ran.
        const std::uint64_t before = Runtime::Get().frameCount();
        for (int i = 0; i < static_cast<int>(hz); ++i) {
            // The clock moves before the turn, so even the first turn comes one display period
            // after the loop was made.
            platform.now += 1.0 / hz;
            loop.Turn();
        }
        return Runtime::Get().frameCount() - before;
    }

    FakePlatform platform;
};

}  // namespace

TEST_F(Loop, FramesRunAtTheGamesWishWhateverTheDisplaysRate) {
    struct Case {
        int wish;  // -1: none
        double displayHz;
        std::uint64_t frames;
    };
    // Without a wish the expected rate is 60, even on a 120 Hz display. At 144 Hz, running every
    // second display frame gives 72, and the tolerance of 12 also accepts an exact 60.
    const Case cases[] = {{60, 60.0, 60}, {60, 120.0, 60}, {60, 144.0, 72}, {30, 60.0, 30}, {-1, 120.0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wish " << c.wish << " on " << c.displayHz << " Hz");
        Application::SetTargetFrameRate(c.wish);
        FrameLoop loop(platform);
        // 144 Hz against 60: a frame is due every 2.4 display frames, so every second or third one runs it.
        EXPECT_NEAR(static_cast<double>(FramesInASecond(loop, c.displayHz)), static_cast<double>(c.frames),
                    c.displayHz == 144.0 ? 12.0 : 1.0);
    }
}

TEST_F(Loop, AStillSceneIsNotShownAgainAndAMovingOneIsShownEveryFrame) {
    Application::SetTargetFrameRate(60);
    auto box = SceneObject::Create("box");
    box->AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box());
    box->AddComponent<MeshRenderer>();
    FrameLoop loop(platform);
    FramesInASecond(loop, 60.0);
    EXPECT_EQ(platform.presented, 1) << "the first frame shows the box; the other 59 would show it again";

    platform.presented = 0;
    for (int i = 0; i < 30; ++i) {
        // Counting from i + 1 makes the first step 0.01 rather than the starting 0, so each of the
        // 30 turns really moves the box.
        box->transform().SetLocalPosition({0.01f * static_cast<float>(i + 1), 0.0f, 0.0f});
        platform.now += 1.0 / 60.0;
        loop.Turn();
    }
    EXPECT_EQ(platform.presented, 30);
    // One frame drawn while the box stood still and 30 while it moved.
    EXPECT_EQ(Redraw::framesDrawn(), 31u);
}

TEST_F(Loop, APauseHoldsTheGameStillAndTheWayBackDrawsAtOnce) {
    Application::SetTargetFrameRate(60);
    FrameLoop loop(platform);
    FramesInASecond(loop, 60.0);
    platform.presented = 0;

    Application::NotifyPause(true);
    const double gameTime = Runtime::Get().time();
    EXPECT_EQ(FramesInASecond(loop, 60.0), 0u);
    EXPECT_EQ(loop.UntilNextFrame(), FrameLoop::kPausedWait) << "paused, the loop wakes rarely";
    EXPECT_EQ(Runtime::Get().time(), gameTime);

    Application::NotifyPause(false);
    // By now the clock is a second and one period past the last frame that ran, yet game time may
    // advance by the one period only.
    platform.now += 1.0 / 60.0;
    EXPECT_EQ(loop.Turn(), FrameLoop::Turned::Ran);
    EXPECT_EQ(platform.presented, 1) << "what the surface showed before the pause may be gone";
    EXPECT_NEAR(Runtime::Get().time() - gameTime, 1.0 / 60.0, 1e-9) << "the pause is no leap in game time";
}

TEST_F(Loop, BetweenFramesItSleepsUntilTheNextIsDueAndAStallIsNoLeap) {
    Application::SetTargetFrameRate(60);
    FrameLoop loop(platform);
    platform.now += 5.0;  // a window drag
    const double before = Runtime::Get().time();
    ASSERT_EQ(loop.Turn(), FrameLoop::Turned::Ran);
    EXPECT_NEAR(Runtime::Get().time() - before, FrameLoop::kLongestFrame, 1e-9);
    // The clock has not moved since the turn, so a whole period remains.
    EXPECT_NEAR(loop.UntilNextFrame(), 1.0 / 60.0, 1e-9);

    platform.turnsLeft = 10;
    loop.Run();
    ASSERT_EQ(platform.sleeps.size(), 10u);
    for (double s : platform.sleeps) EXPECT_NEAR(s, 1.0 / 60.0, 1e-9) << "a still scene still wakes for its frames";
}
