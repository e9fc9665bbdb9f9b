/*
 * Drives the engine frame by frame: a tap is finger down, one frame, finger up, one frame, so each
 * change is seen.
 */
#include "app/HeadlessHost.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace brickhaul {

void HeadlessHost::RunFrames(long long n) {
    for (long long i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
}

std::string HeadlessHost::Tap(const glm::vec2& screen) {
    engine::Input::FeedFingerDown(0, screen);
    RunFrames(1);
    engine::Input::FeedFingerUp(0, screen);
    RunFrames(1);
    return {};
}

}  // namespace brickhaul
