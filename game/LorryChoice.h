#pragma once
#include <cstddef>

// How a taken brick's lorry was chosen, in the order the steps are tried.
enum class LorryChoice {
    None = 0,           // every lorry will be full: the tap is refused
    CarriesColour = 1,  // the first lorry that carries (or will carry) the brick's colour
    Accepts = 2,        // else the first lorry that accepts the brick
    First = 3,          // else the first lorry at all: the brick will mix its layer
};

// The lorry choice over candidates in lane order, shared by the level and by anything that models it (a player,
// a solver): `candidates` is indexable and sized, and the three queries answer for candidates[i] as the lorry
// will be once the bricks already on their way to it have landed. A lorry that will be full is passed over at
// every step. `chosen` is the index picked; it is left alone when the result is None.
template <class Candidates, class WillBeFull, class CarriesColour, class Accepts>
LorryChoice ChooseLorry(const Candidates& candidates, std::size_t& chosen, WillBeFull willBeFull,
                        CarriesColour carriesColour, Accepts accepts) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t accepting = kNone;
    std::size_t first = kNone;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (willBeFull(candidates[i])) continue;
        if (carriesColour(candidates[i])) {
            chosen = i;
            return LorryChoice::CarriesColour;
        }
        if (accepting == kNone && accepts(candidates[i])) accepting = i;
        if (first == kNone) first = i;
    }
    if (accepting != kNone) {
        chosen = accepting;
        return LorryChoice::Accepts;
    }
    if (first != kNone) {
        chosen = first;
        return LorryChoice::First;
    }
    return LorryChoice::None;
}
