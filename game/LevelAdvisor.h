#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Singleton.h"
#include "engine/core/Ref.h"
#include "game/Level.h"
#include "game/LevelPosition.h"
#include "game/PositionJudge.h"

class LevelMode;

// Beside the level mode: works out whether the level in play can still be won from its position, a slice of
// the search each frame (no frame is held up, and the answer does not hang on the machine's speed), starting
// again whenever the position moves on (a brick sent, landed or taken back, a lane bought, coins spent).
class LevelAdvisor : public Torvin::Base::Singleton<LevelAdvisor> {
    ENGINE_CLASS(LevelAdvisor)

public:
    // Steps of the search per frame (a step tries one tap): about a millisecond on a desktop core, a few on a
    // phone.
    static constexpr long long kStepsPerFrame = 4000;

    // Whether the level can still be won: nothing while it is being worked out (and when the search ran out of
    // its budget, or the level has no judge).
    std::optional<bool> Winnable() const;
    // Once it can: a next step from which it can still be won, a brick id or "buy-K"; else empty.
    const std::string& NextStep() const;
    // The search for the position it last saw is over (answered, or out of budget).
    bool Answered() const { return judge && answered; }
    // That position is the level's as it stands now (nothing has moved since this frame's slice).
    bool Current(const Level& level) const;
    // Once winnable: whether the winning line behind NextStep buys a lane.
    bool LineBuys() const { return judge && answered && judge->LineBuys(); }

protected:
    void OnFrame() override;

private:
    static int CoinsOf(const Level& level);

    engine::Ref<Level> judged;
    std::unique_ptr<PositionJudge> judge;
    LevelPosition position;
    std::uint64_t serial = 0;
    int coins = 0;
    bool started = false;
    bool answered = false;
};
