#pragma once
#include <optional>
#include <string>

#include "game/LevelPosition.h"

// What the level in play asks of a search from its position (the hint, the pile-lost warning): started on a
// position, then worked a slice at a time so that no frame is held up. The level solver in content answers it;
// the game only asks.
class PositionJudge {
public:
    virtual ~PositionJudge() = default;
    // Starts on a position, dropping the search under way.
    virtual void Start(const LevelPosition& position) = 0;
    // Works at most `steps` more steps; true once answered.
    virtual bool Run(long long steps) = 0;
    // Once answered: whether the level can still be won (nothing when the search ran out of its budget).
    virtual std::optional<bool> Winnable() const = 0;
    // Once answered and winnable: a next step from which it can still be won, a brick id or "buy-K"; empty
    // when the pile is already cleared or every step is in flight.
    virtual const std::string& NextStep() const = 0;
    // Once answered and winnable: whether the winning line behind NextStep buys a lane (one that does not wins
    // whatever the coins).
    virtual bool LineBuys() const = 0;
};
