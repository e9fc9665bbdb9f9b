#pragma once
#include <cstdint>

namespace engine {

// Whether the frame being rendered is drawn: only when what it would show differs from the last frame drawn
// (ScreenDigest), or when the surface lost its pixels or was made anew. A still scene draws nothing, costs the
// display pipeline nothing, and its surface keeps showing the last frame; a moving one draws every frame; the
// frame that takes a tap draws whatever the tap changed at once. The game's rules and timings do not depend on
// it: every frame still runs, drawn or not.
class Redraw {
public:
    // The renderer's render step: true (and counted) when this frame is to be drawn. `debugLinesShown` as the
    // renderer shows them.
    static bool Wanted(bool debugLinesShown);
    // The next frame draws whatever it shows: the window was exposed or resized, the context made anew, the
    // game came back from a pause. Whatever moves on screen without the digest seeing it (a look animated in a
    // shader by time alone) asks in every frame it moves.
    static void Ask();
    // Frames that drew, and frames rendered that did not need to.
    static std::uint64_t framesDrawn();
    static std::uint64_t framesSkipped();
};

}  // namespace engine
