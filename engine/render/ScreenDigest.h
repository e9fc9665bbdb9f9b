#pragma once
#include <cstdint>

namespace engine {

// A fingerprint of everything a frame would draw: the screen's size, the quality level and the sun's shadow area,
// the cameras' views and skies, every drawn renderer's pose, mesh, material and shadow, the outlines, in-world labels, live particles, the canvases' elements (rectangles,
// colours, fills, texts, a pressed button's tint) and the debug lines. Two frames with the same digest draw the
// same pixels, so a frame whose digest equals the last drawn one need not be drawn.
//
// It reads what the renderer reads: whatever a pass of the renderer draws from must be folded in here too, or a
// change to it alone would not reach the screen.
class ScreenDigest {
public:
    // The digest of the scene as it stands now; `debugLinesShown` as the renderer shows them.
    static std::uint64_t Compute(bool debugLinesShown);
};

}  // namespace engine
