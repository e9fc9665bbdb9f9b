/*
 * Compares each frame's screen digest with that of the last frame drawn and counts the outcome, in
 * state that Ask() and Wanted() share.
 */
#include "engine/render/Redraw.h"

#include "engine/core/ProcessWide.h"
#include "engine/render/ScreenDigest.h"

namespace engine {
namespace {

struct RedrawState {
    bool asked = true;  // the first frame of a surface always draws
    std::uint64_t lastDrawn = 0;
    std::uint64_t drawn = 0;
    std::uint64_t skipped = 0;
};

RedrawState& State() {
    static ProcessWide<RedrawState> st;
    return *st;
}

}  // namespace

bool Redraw::Wanted(bool debugLinesShown) {
    RedrawState& s = State();
    // Computed even when a draw was asked for, since lastDrawn has to match the frame now drawn.
    const std::uint64_t digest = ScreenDigest::Compute(debugLinesShown);
    if (!s.asked && digest == s.lastDrawn) {
        ++s.skipped;
        return false;
    }
    s.asked = false;
    s.lastDrawn = digest;
    ++s.drawn;
    return true;
}

void Redraw::Ask() { State().asked = true; }
std::uint64_t Redraw::framesDrawn() { return State().drawn; }
std::uint64_t Redraw::framesSkipped() { return State().skipped; }

}  // namespace engine
