#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/LevelFile.h"
#include "game/LevelPosition.h"
#include "game/StackRule.h"

namespace content {

// The points of a brick a finger goes for, in units of its half size in its own frame: the top face's centre and
// round it, then its front (towards the lanes). The analysis counts a free brick as one a player can take when the
// cameras see one of them past the bricks still standing; the sim's tap-brick aims at the first one it sees.
inline constexpr glm::vec3 kBrickAimPoints[] = {
    {0, 1, 0},      {0.5f, 1, 0.5f},  {-0.5f, 1, 0.5f},  {0, 1, 0.6f}, {0.6f, 1, 0},     {-0.6f, 1, 0},
    {0.5f, 1, -0.5f}, {-0.5f, 1, -0.5f}, {0, 1, -0.6f}, {0, 0.5f, -1}, {0.6f, 0.5f, -1}, {-0.6f, 0.5f, -1}};

// What the analysis of a level found. A step is a brick id or "buy-K" (K the buy object's index in the file,
// as the sim's tap-buy takes it). Every tap is assumed to wait for its landing and any lorry change.
struct LevelAnalysis {
    bool winnable = false;   // some order of steps wins from the options' coins, coins earned in the level counting
    bool loseable = false;   // some order ends in game over, or with bricks left that none can take
    bool needsBuy = false;   // winnable, but no order wins without buying a lane
    // The search saw every state; false when it hit its budget: then trapDepth and states are floors, and
    // winnable/needsBuy hold only where the *Known flags say so.
    bool complete = true;
    bool winnableKnown = true;  // winnable was settled (a win was found, or every state was seen)
    bool needsBuyKnown = true;  // needsBuy was settled
    std::vector<std::string> solution;    // a winning order, when winnable
    std::vector<std::string> losingLine;  // an order that ends in game over, when there is one
    double randomWinRate = 0.0;
    double greedyWinRate = 0.0;
    int difficulty = 0;  // LevelPlay::Difficulty
    int trapDepth = 0;  // the most steps still open after a step that has already lost the level
    long long states = 0;
};

struct AnalysisOptions {
    int plays = 1000;          // seeded players of each kind
    std::uint32_t seed = 1;
    long long stateBudget = 2'500'000;  // for each of the searches
    double maxSeconds = 4.0;            // for all the searches together (0: no limit)
    int coins = 0;                      // the player's coins at the start
    int skilledPlayers = 200;           // for the difficulty
};

// A position of a level in play, in the terms the game's snapshot gives it (game/LevelPosition.h).
using LevelPosition = ::LevelPosition;

// What a search from a position found.
struct PositionVerdict {
    // true: some order of steps wins from here; false: none does (or the position is already lost); nothing:
    // the budget ran out first, or the position does not fit the level (see `error`).
    std::optional<bool> winnable;
    std::vector<std::string> line;  // a winning order from here, when winnable (one that mixes no layer, if a
                                    // sixteenth of the budget finds one)
    std::string next;               // the line's first step; empty when there is no line
    std::string error;              // why the position does not fit the level, if it does not
    long long states = 0;
};

// The level as the analysis plays it: the pile's blocking worked out once from its boxes with the bricks' own
// removability test (a brick counts as one a player can take when it is free and in view: kBrickAimPoints), then
// every tap and purchase by the game's own rules step (game/HaulRulesHelper.h) under the given stack layout.
class LevelPlay {
public:
    static constexpr std::size_t kMaxBricks = 128;
    static constexpr std::size_t kMaxLorries = 16;

    // Nothing, with `error` set, for a level beyond the analysis (too many bricks or lorries).
    static std::optional<LevelPlay> Make(const LevelData& level, StackRule stackRule, std::string& error);

    // The same pile (its blocking and its view worked out already) with the colours of `level`, which must be this
    // level with other colours, under `stackRule`: far quicker than Make.
    LevelPlay Recoloured(const LevelData& level, StackRule stackRule) const;

    LevelAnalysis Analyse(const AnalysisOptions& options) const;
    // A winning order found by search within the budget of states; nothing when none was found. Without
    // `allowMixing` every brick goes to a lorry that takes it.
    std::optional<std::vector<std::string>> FindWin(long long stateBudget, bool allowBuys = true,
                                                    bool allowMixing = true) const;
    // Whether playing these steps in order from `coins` wins (false for an unknown or impossible step).
    bool Wins(const std::vector<std::string>& steps, int coins = 0) const;
    // The share of `plays` seeded players that win: random ones tap any free brick, greedy ones follow the
    // rule of thumb (a colour a lorry carries, else a brick an empty lorry takes, else any); both buy a lane as
    // soon as they can afford it.
    double WinRate(bool greedy, int plays, std::uint32_t seed, int coins = 0) const;
    // How hard the level is for skilled players, 0 to 100: the share of `players` seeded players (from `coins`)
    // who lose. Each looks ahead one tap (half of them) or two: it takes a brick whose colour a lorry carries,
    // else one an empty lorry takes, never one that loses at once, and prefers a tap after which a tap that
    // mixes nothing is left; out of good taps it buys a lane if it can; one tap in twelve or so it takes any
    // tap that mixes nothing instead of the best.
    int Difficulty(int players, std::uint32_t seed, int coins = 0) const;

    // The position at the level's start: every brick in the pile, empty lorries, the first lane open.
    LevelPosition StartPosition(int coins = 0) const;
    // Searches from a position of the game in play (the hint, the pile-lost warning): whether it can still be
    // won, with a winning line and its next step. The bricks in flight land first, on the lorries they were sent
    // to. Bounded by `stateBudget` states and `seconds` (0: no limit); bench/level_maker times it from the start
    // of every level 1-1000 against 100 ms.
    PositionVerdict Search(const LevelPosition& position, long long stateBudget = 200'000, double seconds = 0.1) const;

    int Colours() const { return colours_; }
    // An order in which the bricks can all be taken, whatever their colours: each step a brick a player can take
    // picked by the seeded random source. Empty when the pile jams.
    std::vector<std::size_t> ClearingOrder(std::uint64_t seed) const;

    struct Data;
    LevelPlay(const LevelPlay&);
    LevelPlay(LevelPlay&&) noexcept;
    LevelPlay& operator=(LevelPlay&&) noexcept;
    ~LevelPlay();

private:
    friend class PositionSearch;
    explicit LevelPlay(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d_;
    int colours_ = 0;
};

// A search from a position worked a slice at a time, for what may never hold a frame up (the hint, the
// pile-lost warning): the answer of LevelPlay::Search with the same budget of states and no time limit,
// however it is sliced. Its memory is made once, for the level: starting on a position and working it then
// allocates nothing (for positions whose brick ids are short).
class PositionSearch {
public:
    explicit PositionSearch(const LevelPlay& play, long long stateBudget = 400'000);
    ~PositionSearch();
    PositionSearch(const PositionSearch&) = delete;
    PositionSearch& operator=(const PositionSearch&) = delete;

    // Starts on a position, dropping the search under way. A position that does not fit the level is done at
    // once, with the verdict's error set.
    void Start(const LevelPosition& position);
    // Works at most `steps` more steps (a step: one tap or purchase tried); true once done.
    bool Run(long long steps);
    bool Done() const;
    // The verdict so far; its `line` is left empty (`next` is the step a hint shows).
    const PositionVerdict& Verdict() const;
    // Once it is winnable: whether the winning line found buys a lane (without a purchase it wins from any
    // number of coins).
    bool LineBuys() const;

private:
    struct Work;
    std::unique_ptr<Work> w_;
};

}  // namespace content
