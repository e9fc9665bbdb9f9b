#include "engine/platform/FrameLoop.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Redraw.h"

namespace engine {
namespace {

// A display's clock jitters: a frame that comes a little early (a fifth of a period) still counts as due, so a
// display at exactly the wished rate is never skipped.
constexpr double kEarlyShare = 0.2;

}  // namespace

FrameLoop::FrameLoop(Platform& platform) : platform_(platform), last_(platform.Now()) {}

double FrameLoop::Period() const {
    const int fps = Application::targetFrameRate();
    return 1.0 / (fps > 0 ? static_cast<double>(fps) : kDefaultFrameRate);
}

void FrameLoop::Run(const std::function<void()>& afterTurn) {
    while (Turn() != Turned::Closed) {
        if (afterTurn) afterTurn();
        platform_.WaitForEvents(UntilNextFrame());
    }
}

FrameLoop::Turned FrameLoop::Turn() {
    if (!platform_.PumpEvents()) return Turned::Closed;
    const double now = platform_.Now();
    if (Application::isPaused()) {
        // Minimised, hidden or out of focus: the game holds still, as on a phone, and its time with it.
        paused_ = true;
        last_ = now;
        return Turned::Waiting;
    }
    if (paused_) {
        paused_ = false;
        Redraw::Ask();  // what the surface showed may be gone
    }
    if (now - last_ < Period() * (1.0 - kEarlyShare)) return Turned::Waiting;
    const double step = std::clamp(now - last_, 0.0, kLongestFrame);
    last_ = now;
    const std::uint64_t drawn = Redraw::framesDrawn();
    Runtime::Get().Frame(step);
    ++framesRun_;
    if (Redraw::framesDrawn() != drawn) platform_.Present();
    return Turned::Ran;
}

double FrameLoop::UntilNextFrame() const {
    if (Application::isPaused()) return kPausedWait;
    return std::max(0.0, last_ + Period() - platform_.Now());
}

void FrameLoop::Restart() { last_ = platform_.Now(); }

}  // namespace engine
