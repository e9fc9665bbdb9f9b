#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class Platform;

// The one frame loop of every platform. Each turn hands the platform's events to the engine, then runs a frame
// when one is due: not while the game is paused (Application::isPaused), and no sooner than the game's frame-rate
// wish allows (a 120 Hz display runs a game that asks for 60 at 60). A frame runs the engine with the time
// that has passed (a stall counts as at most longestFrame), and the surface is shown only when the frame drew
// (Redraw): a still scene costs a frame's update, not a frame's drawing, and between frames the loop sleeps
// until the next one is due or an event comes.
//
// The desktop calls Run(); the browser calls Turn() from its animation frames, which keep coming at the
// display's rate whether or not anything is drawn.
class FrameLoop {
public:
    static constexpr double kLongestFrame = 0.1;  // a stall (a window drag, a stalled tab) is not a leap in game time
    // The pace without a frame-rate wish, and the pause's own pace while nothing runs.
    static constexpr double kDefaultFrameRate = 60.0;
    static constexpr double kPausedWait = 0.1;

    enum class Turned { Closed, Waiting, Ran };

    explicit FrameLoop(Platform& platform);

    // Turns until the game is closed, sleeping in between; `afterTurn` (if any) runs after each turn.
    void Run(const std::function<void()>& afterTurn = {});
    // One turn.
    Turned Turn();
    // Seconds from now until the next frame is due (0 when it is due now).
    double UntilNextFrame() const;
    // Frames were run outside the loop (a page's command): the next frame counts its time from now.
    void Restart();

    std::uint64_t framesRun() const { return framesRun_; }

private:
    double Period() const;

    Platform& platform_;
    double last_ = 0.0;
    bool paused_ = false;
    std::uint64_t framesRun_ = 0;
};

}  // namespace engine
