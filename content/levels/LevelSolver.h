#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"
#include "game/StackRule.h"

namespace content {

// What the analysis of a level found. A step is a brick id or "buy-K" (K the buy object's index in the file,
// as the sim's tap-buy takes it). Every tap is assumed to wait for its landing and any lorry change.
struct LevelAnalysis {
    bool winnable = false;   // some order of steps wins from 0 coins, coins earned in the level counting
    bool loseable = false;   // some order ends in game over, or with bricks left that none can take
    bool needsBuy = false;   // winnable, but no order wins without buying a lane
    bool complete = true;    // the search saw every state; false when it hit its budget (trapDepth is then a floor)
    std::vector<std::string> solution;    // a winning order, when winnable
    std::vector<std::string> losingLine;  // an order that ends in game over, when there is one
    double randomWinRate = 0.0;
    double greedyWinRate = 0.0;
    int trapDepth = 0;  // the most steps still open after a step that has already lost the level
    long long states = 0;
};

struct AnalysisOptions {
    int plays = 1000;          // seeded players of each kind
    std::uint32_t seed = 1;
    long long stateBudget = 2'500'000;
};

// The level as the analysis plays it: the pile's blocking worked out once from its boxes with the bricks' own
// removability test, then every tap and purchase by the game's own rules step (game/HaulRulesHelper.h) under
// the given stack layout.
class LevelPlay {
public:
    static constexpr std::size_t kMaxBricks = 128;
    static constexpr std::size_t kMaxLorries = 16;

    // Nothing, with `error` set, for a level beyond the analysis (too many bricks or lorries).
    static std::optional<LevelPlay> Make(const LevelData& level, StackRule stackRule, std::string& error);

    LevelAnalysis Analyse(const AnalysisOptions& options) const;
    // A winning order found by search within the budget of states; nothing when none was found. Without
    // `allowMixing` every brick goes to a lorry that takes it.
    std::optional<std::vector<std::string>> FindWin(long long stateBudget, bool allowBuys = true,
                                                    bool allowMixing = true) const;
    // Whether playing these steps in order wins (false for an unknown or impossible step).
    bool Wins(const std::vector<std::string>& steps) const;
    // The share of `plays` seeded players that win: random ones tap any free brick, greedy ones follow the
    // rule of thumb (a colour a lorry carries, else a brick an empty lorry takes, else any); both buy a lane as
    // soon as they can afford it.
    double WinRate(bool greedy, int plays, std::uint32_t seed) const;

    int Colours() const { return colours_; }
    // An order in which the bricks can all be taken, whatever their colours: each step a free brick picked by
    // the seeded random source. Empty when the pile jams.
    std::vector<std::size_t> ClearingOrder(std::uint64_t seed) const;

    struct Data;
    LevelPlay(const LevelPlay&);
    LevelPlay(LevelPlay&&) noexcept;
    ~LevelPlay();

private:
    explicit LevelPlay(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d_;
    int colours_ = 0;
};

}  // namespace content
