/*
 * Recognises the `tap X Y` command and plays it as a finger press and release, advancing frames
 * through the caller's callback.
 */
#include "app/SimTaps.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace brickhaul {
namespace {

// The whole word must be a finite number: "12px" uses 2 of 4 characters and is refused, as is
// "nan".
std::optional<float> Coordinate(const std::string& word) {
    try {
        std::size_t used = 0;
        const float v = std::stof(word, &used);
        if (used != word.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// A finger on the screen: down, one frame, up, one frame.
void Tap(const glm::vec2& point, const std::function<void(long long)>& runFrames) {
    engine::Input::FeedFingerDown(0, point);
    runFrames(1);
    engine::Input::FeedFingerUp(0, point);
    runFrames(1);
}

}  // namespace

// Expects at least one word. The coordinates are parsed only when there are exactly three words,
// so a missing or extra argument gives the same error as a bad number, before any input is fed.
std::optional<std::string> RunTapCommand(const std::vector<std::string>& words,
                                         const std::function<void(long long)>& runFrames) {
    const std::string& cmd = words[0];
    if (cmd == "tap") {
        std::optional<float> x = words.size() == 3 ? Coordinate(words[1]) : std::nullopt;
        std::optional<float> y = words.size() == 3 ? Coordinate(words[2]) : std::nullopt;
        if (!x || !y) return std::string("tap needs a screen point: tap X Y");
        Tap({*x, *y}, runFrames);
        return std::string();
    }
    return std::nullopt;
}

}  // namespace brickhaul
