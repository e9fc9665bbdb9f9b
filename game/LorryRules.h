#pragma once
#include <cmath>
#include <cstddef>

// The arithmetic behind a lorry's answers and the level's choice of lorry, on plain numbers. The stacks, the
// lorries and the level answer through these, and so does the analysis of level files, which plays thousands
// of games without scene objects: both must play by one set of rules.
namespace LorryRules {

// Twice a layer's row length: a row holds 3 units of brick length.
constexpr int kLayerSize = 6;

// A layer's length from the lengths of its bricks summed in single precision in landing order: the nearest
// whole number, ties to even (the default rounding mode).
inline int LayerLength(float summedLengths) { return static_cast<int>(std::nearbyint(summedLengths)); }

// Three: the lowest of `layers` layers whose row still takes a brick of length w (lengthOf(i) gives layer i's
// length); `layers` itself stands for a new layer on top.
template <class LengthOf>
std::size_t ThreeLayerFor(float w, std::size_t layers, LengthOf lengthOf) {
    std::size_t i = 0;
    while (i < layers && (w + static_cast<float>(lengthOf(i))) * 2.0f > static_cast<float>(kLayerSize)) ++i;
    return i;
}

inline bool ThreeIsFull(int count) { return count > 2; }
inline bool AcrossIsFull(int count) { return count > 2; }
inline bool FillPlusIsFull(bool hasLayer, int firstLayerLength) { return hasLayer && firstLayerLength > 2; }
// Across: a long brick is turned across the bed.
inline bool AcrossTurns(float length) { return length > 0.8f; }

// Never when full; any colour on an empty stack; else only the stack's colour.
inline bool AcceptsBrick(bool full, int count, bool stackColour) { return !full && (count == 0 || stackColour); }
// Only the stack colour counts, not fullness and not the bricks themselves.
inline bool HasBricksOfColor(bool hasLayers, bool stackColour) { return hasLayers && stackColour; }

// Failed when every layer is mixed (mixed(i) for layer i); a stack with no layers counts as failed.
template <class Mixed>
bool IsFailed(std::size_t layers, Mixed mixed) {
    for (std::size_t i = 0; i < layers; ++i) {
        if (!mixed(i)) return false;
    }
    return true;
}

// The lorry a brick goes to among `count` candidates in lane order: the first that already carries its colour,
// else the first that accepts it, else the very first whatever it holds. `count` when there is no candidate.
template <class Carries, class Accepts>
std::size_t ChooseLorry(std::size_t count, Carries carries, Accepts accepts) {
    std::size_t firstAccepting = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (carries(i)) return i;
        if (firstAccepting == count && accepts(i)) firstAccepting = i;
    }
    return firstAccepting < count ? firstAccepting : 0 < count ? 0 : count;
}

}  // namespace LorryRules
