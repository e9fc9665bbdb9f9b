#include "content/levels/LevelSolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/quaternion.hpp>

#include "content/levels/LevelFab.h"
#include "content/levels/LevelRandom.h"
#include "content/levels/LevelView.h"
#include "engine/physics/OrientedBox.h"
#include "game/BrickRemovability.h"
#include "game/ColorEquality.h"
#include "game/HaulRulesHelper.h"
#include "game/LorryChoice.h"
#include "game/LorryLoad.h"

namespace content {
namespace {

// A set of pile bricks by index.
struct Bits {
    std::array<std::uint64_t, 2> w{};
    void Set(std::size_t i) { w[i >> 6] |= std::uint64_t(1) << (i & 63); }
    void Reset(std::size_t i) { w[i >> 6] &= ~(std::uint64_t(1) << (i & 63)); }
    bool Test(std::size_t i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    bool Any() const { return w[0] | w[1]; }
    bool Meets(const Bits& o) const { return (w[0] & o.w[0]) | (w[1] & o.w[1]); }
    int Count() const { return __builtin_popcountll(w[0]) + __builtin_popcountll(w[1]); }
};

constexpr int kDirections = 5;  // up, then the four sides in the test's order


int DirectionIndex(const glm::vec3& d) {
    if (d == BrickRemovability::kUp) return 0;
    for (int i = 0; i < 4; ++i) {
        if (d == BrickRemovability::kSides[static_cast<std::size_t>(i)]) return i + 1;
    }
    return -1;
}

// A layer of a lorry's load, small enough to copy with every state: all that the game's LorryLoad answers
// from (its summed length, its bricks, whether one of them differs from the load's colour).
struct Layer {
    float sum = 0.0f;  // the bricks' lengths, summed in landing order
    int count = 0;
    int colour = -1;   // the colour class of its first brick
    int mix = -1;      // the class of its first brick of another colour than the load's, -1 for none
};

// One lorry's load; which brick lies where does not matter, only colours and lengths.
struct Load {
    int layers = 0;
    std::array<Layer, 3> layer{};  // Three fills at 3 bricks, so never more than 3 layers
};

struct State {
    Bits pile;
    int coins = 0;
    std::uint32_t bought = 0;
    int open = 1;  // lanes open, from the first
    std::array<Load, LevelPlay::kMaxLorries> lorries{};
};

enum class Outcome { Going, Won, Lost };

// A state's identity for the searches' memories: 128 bits hashed from all that the state holds, so that a memory
// of millions of states stays small and quick (two different states sharing one is a chance of about one in
// 2^64 per pair of the few million a search sees).
struct StateKey {
    std::uint64_t a = 0, b = 0;
    bool operator==(const StateKey&) const = default;
};
struct StateKeyHash {
    std::size_t operator()(const StateKey& k) const { return static_cast<std::size_t>(k.a ^ (k.b >> 7)); }
};

std::uint64_t Scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// When a search must give up: past its budget of states or its deadline (looked at every 1024 states).
struct Budget {
    long long states = 0;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    long long counted = 0;
    bool over = false;

    bool Spent(long long seen) {
        if (over) return true;
        if (seen >= states) over = true;
        else if ((++counted & 1023) == 0 && std::chrono::steady_clock::now() >= deadline) over = true;
        return over;
    }
};

}  // namespace

struct LevelPlay::Data {
    StackRule rule = StackRule::Three;
    std::size_t n = 0;
    std::vector<std::string> ids;
    std::vector<glm::vec3> size;
    std::vector<int> colour;            // a class of equal colours
    std::vector<glm::vec4> classColours;
    // blockers[i][k]: the other bricks that the test's cast in direction k meets; walls[i][k]: a wall is met.
    std::vector<std::array<Bits, kDirections>> blockers;
    std::vector<std::array<bool, kDirections>> walls;
    // sight[i]: for each point of brick i's top and front that no wall hides from the cameras, the bricks that
    // stand between it and them (a brick that walls hide from every side is never in view).
    std::vector<std::vector<Bits>> sight;
    // cover[i]: how many other bricks brick i blocks or hides (it is in their casts or their lines of sight).
    std::vector<int> cover;
    std::vector<std::size_t> laneEnd;  // one past each lane's last lorry in State::lorries
    std::vector<int> prices;

    // The game's own load for a compact one: the same summed lengths, and bricks whose colours give every answer
    // the real ones would (the load's colour first, one of another colour where a layer is mixed).
    LorryLoad Expand(const Load& l) const {
        LorryLoad load;
        if (l.layers == 0) return load;
        const glm::vec4& own = classColours[static_cast<std::size_t>(l.layer[0].colour)];
        for (int j = 0; j < l.layers; ++j) {
            const Layer& y = l.layer[static_cast<std::size_t>(j)];
            for (int b = 0; b < y.count; ++b) {
                const bool odd = b == y.count - 1 && y.mix >= 0;
                // The whole sum with the first brick, nothing with the others: x + 0 is x.
                load.Put(static_cast<std::size_t>(j), b == 0 ? y.sum : 0.0f,
                         odd ? classColours[static_cast<std::size_t>(y.mix)] : own);
            }
        }
        return load;
    }

    // The loads of the lorries a brick may go to, in lane order.
    std::vector<LorryLoad> Loads(const State& s) const {
        std::vector<LorryLoad> loads;
        loads.reserve(Candidates(s));
        for (std::size_t k = 0; k < Candidates(s); ++k) loads.push_back(Expand(s.lorries[k]));
        return loads;
    }

    // The game's lorry choice for the brick; the tier says how (LorryChoice).
    std::size_t Choose(const std::vector<LorryLoad>& loads, std::size_t i, int& tier) const {
        const glm::vec4& c = classColours[static_cast<std::size_t>(colour[i])];
        std::size_t chosen = 0;
        tier = static_cast<int>(HaulRulesHelper::Choose(rule, loads, c, chosen));
        return chosen;
    }

    // A brick a player can take: free by the removability test, and in view: some point of its top or front that
    // the camera sees past the bricks still standing (a free brick behind a taller stack cannot be tapped).
    bool Takeable(const State& s, std::size_t i) const {
        if (!Removable(s, i)) return false;
        return std::any_of(sight[i].begin(), sight[i].end(), [&](const Bits& b) { return !b.Meets(s.pile); });
    }

    bool Removable(const State& s, std::size_t i) const {
        return BrickRemovability::IsRemovable([&](const glm::vec3& d, int mask) {
            const auto k = static_cast<std::size_t>(DirectionIndex(d));
            (void)mask;  // worked out with the test's masks when the level was read
            return walls[i][k] || blockers[i][k].Meets(s.pile);
        });
    }

    bool AnyEmpty(const State& s) const {
        for (std::size_t k = 0; k < Candidates(s); ++k) {
            if (s.lorries[k].layers == 0) return true;
        }
        return false;
    }

    std::size_t Candidates(const State& s) const { return laneEnd[static_cast<std::size_t>(s.open) - 1]; }

    // Taps brick i and waits for it to land and for any lorry change.
    Outcome Tap(State& s, std::size_t i, const std::vector<LorryLoad>& loads) const {
        int tier = 0;
        const std::size_t k = Choose(loads, i, tier);
        if (tier == static_cast<int>(LorryChoice::None)) return Outcome::Going;  // refused; cannot happen here
        return Land(s, i, k, loads[k]);
    }

    // Brick i lands on lorry k, whose load the game's rules see as `load`.
    Outcome Land(State& s, std::size_t i, std::size_t k) const { return Land(s, i, k, Expand(s.lorries[k])); }
    Outcome Land(State& s, std::size_t i, std::size_t k, LorryLoad load) const {
        const glm::vec4& c = classColours[static_cast<std::size_t>(colour[i])];
        const HaulRulesHelper::Landing landing = HaulRulesHelper::Land(rule, load, size[i], c);
        const std::size_t at = landing.layer;
        Load& l = s.lorries[k];
        if (at >= l.layer.size()) return Outcome::Lost;  // cannot happen: a full stack leaves first
        if (at == static_cast<std::size_t>(l.layers)) {
            l.layer[at] = Layer{0.0f, 0, colour[i], -1};
            ++l.layers;
        }
        Layer& y = l.layer[at];
        y.sum += size[i].x;
        ++y.count;
        if (y.mix < 0 && colour[i] != l.layer[0].colour) y.mix = colour[i];
        s.pile.Reset(i);
        if (landing.outcome.failed) return Outcome::Lost;
        if (landing.outcome.full) {
            std::size_t lane = 0;
            while (laneEnd[lane] <= k) ++lane;
            const auto first = s.lorries.begin();
            HaulRulesHelper::Refill(first + static_cast<std::ptrdiff_t>(k),
                                    first + static_cast<std::ptrdiff_t>(laneEnd[lane]), Load{});
            s.coins += landing.outcome.coinsPaid;
        }
        return s.pile.Any() ? Outcome::Going : Outcome::Won;
    }

    // A skilled player's quick reading of where brick i would go: 1 a lorry carries its colour, 2 an empty one
    // takes it, 3 it would mix.
    int Judge(const State& s, std::size_t i) const;

    bool CanBuy(const State& s, std::size_t b) const {
        if ((s.bought >> b) & 1 || !HaulRulesHelper::CanAfford(s.coins, prices[b])) return false;
        // Of the buy objects left at one price, only the first: the others open the same lane.
        for (std::size_t j = 0; j < b; ++j) {
            if (!((s.bought >> j) & 1) && prices[j] == prices[b]) return false;
        }
        return true;
    }

    void Buy(State& s, std::size_t b) const {
        s.bought |= std::uint32_t(1) << b;
        s.coins = HaulRulesHelper::CoinsAfterPurchase(s.coins, prices[b]);
        const auto opened = HaulRulesHelper::LaneOpenedByPurchase(
            laneEnd.size(), [&](std::size_t lane) { return lane < static_cast<std::size_t>(s.open); });
        if (opened) s.open = static_cast<int>(*opened) + 1;
    }

    State Start(int coins = 0) const {
        State s;
        for (std::size_t i = 0; i < n; ++i) s.pile.Set(i);
        s.coins = coins;
        return s;
    }

    StateKey Key(const State& s) const {
        StateKey key{0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL};
        auto put = [&](std::uint64_t w) {
            key.a = Scramble(key.a ^ w);
            key.b = Scramble(key.b + w * 0x9e3779b97f4a7c15ULL);
        };
        put(s.pile.w[0]);
        put(s.pile.w[1]);
        put(static_cast<std::uint32_t>(s.coins) | static_cast<std::uint64_t>(s.bought) << 32);
        put(static_cast<std::uint64_t>(s.open));
        for (std::size_t k = 0; k < Candidates(s); ++k) {
            const Load& l = s.lorries[k];
            put(static_cast<std::uint64_t>(l.layers) | k << 8);
            for (int j = 0; j < l.layers; ++j) {
                const Layer& y = l.layer[static_cast<std::size_t>(j)];
                std::uint32_t sum = 0;
                std::memcpy(&sum, &y.sum, sizeof sum);
                put(sum | static_cast<std::uint64_t>(y.count & 0xff) << 32 |
                    static_cast<std::uint64_t>((y.colour + 1) & 0xff) << 40 |
                    static_cast<std::uint64_t>((y.mix + 1) & 0xff) << 48);
            }
        }
        return key;
    }

    // The steps open from s: free bricks in the order a sensible player tries them (a colour already carried,
    // then one a lorry takes), buys before bricks that would mix.
    struct Step {
        int brick = -1;  // or -1 for a buy
        int buy = -1;
        int tier = 0;
    };
    // The steps open from a state, with the lorries' loads they were judged on.
    struct Moves {
        std::vector<LorryLoad> loads;
        std::vector<Step> steps;
        bool empty() const { return steps.empty(); }
    };
    // With `uncoverFirst` (the searches from a position) the safe taps that free the most bricks come first.
    Moves Steps(const State& s, bool allowBuys, bool uncoverFirst = false) const {
        Moves moves;
        StepsInto(s, allowBuys, moves, uncoverFirst);
        return moves;
    }
    // The same into `moves`, reusing the room its lists already have: a sliced search allocates nothing.
    void StepsInto(const State& s, bool allowBuys, Moves& moves, bool uncoverFirst = false) const {
        moves.loads.resize(Candidates(s));
        for (std::size_t k = 0; k < Candidates(s); ++k) moves.loads[k] = Expand(s.lorries[k]);
        std::vector<Step>& steps = moves.steps;
        steps.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (!s.pile.Test(i) || !Takeable(s, i)) continue;
            int tier = 0;
            Choose(moves.loads, i, tier);
            steps.push_back({static_cast<int>(i), -1, tier});
        }
        if (allowBuys) {
            for (std::size_t b = 0; b < prices.size(); ++b) {
                if (CanBuy(s, b)) steps.push_back({-1, static_cast<int>(b), 3});
            }
        }
        // Among bricks that open a lorry, those of the colour with the most bricks free now first: the lorry can
        // then be filled at once.
        std::array<int, 64> free{};
        for (const Step& st : steps) {
            if (st.brick >= 0) ++free[static_cast<std::size_t>(colour[static_cast<std::size_t>(st.brick)]) & 63];
        }
        const auto rank = [&](const Step& a) {
            const int plenty = a.brick >= 0 && a.tier == 2 ? free[static_cast<std::size_t>(colour[static_cast<std::size_t>(a.brick)]) & 63] : 0;
            // Among bricks of a colour a lorry carries (a safe tap), those that stand over the most others first.
            const int covers = uncoverFirst && a.brick >= 0 && a.tier == static_cast<int>(LorryChoice::CarriesColour)
                                   ? std::min(cover[static_cast<std::size_t>(a.brick)], 127)
                                   : 0;
            return ((a.tier * 2 + (a.buy >= 0 ? 0 : 1)) * 256 - std::min(plenty, 255)) * 128 - covers;
        };
        // A stable insertion sort (a few dozen steps at most): the order a stable sort gives, with no buffer.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const Step moving = steps[i];
            std::size_t j = i;
            for (; j > 0 && rank(steps[j - 1]) > rank(moving); --j) steps[j] = steps[j - 1];
            steps[j] = moving;
        }
    }

    // One step from the state the moves were found in.
    Outcome Apply(State& s, const Moves& moves, const Step& step) const {
        if (step.buy >= 0) {
            Buy(s, static_cast<std::size_t>(step.buy));
            return Outcome::Going;
        }
        return Tap(s, static_cast<std::size_t>(step.brick), moves.loads);
    }

    std::string Name(const Step& step) const {
        return step.buy >= 0 ? "buy-" + std::to_string(step.buy) : ids[static_cast<std::size_t>(step.brick)];
    }
};

namespace {

using Data = LevelPlay::Data;
using Step = Data::Step;

// Depth-first search for a win (or, with `toLose`, for a loss), remembering the states that led nowhere.
struct LineSearch {
    const Data& d;
    bool allowBuys;
    bool toLose;
    bool allowMixing;  // steps that send a brick to a lorry that does not take it
    Budget budget;
    std::unordered_set<StateKey, StateKeyHash> seen;
    std::vector<std::string> line;
    bool exhausted = false;
    bool uncoverFirst = false;  // the move order of the searches from a position (Data::Steps)

    bool From(const State& s) {
        if (budget.Spent(static_cast<long long>(seen.size()))) {
            exhausted = true;
            return false;
        }
        if (!seen.insert(d.Key(s)).second) return false;
        auto moves = d.Steps(s, allowBuys, uncoverFirst);
        if (toLose) std::reverse(moves.steps.begin(), moves.steps.end());
        for (const Step& step : moves.steps) {
            if (!allowMixing && step.brick >= 0 && step.tier == static_cast<int>(LorryChoice::First)) continue;
            State next = s;
            const Outcome o = d.Apply(next, moves, step);
            line.push_back(d.Name(step));
            if (o == (toLose ? Outcome::Lost : Outcome::Won)) return true;
            if (o == Outcome::Going && From(next)) return true;
            line.pop_back();
            if (exhausted) return false;
        }
        return false;
    }
};

// The most steps a losing step leaves open. Every state is classified as winnable or not (a winnable one as
// soon as one step from it is seen to win, a dead one with the most steps it still allows), and the winnable
// ones are walked for their losing steps. A step that leaves no more bricks and buys than the deepest trap
// found so far can lead to no deeper one, so it is not followed.
struct TrapSearch {
    struct Node {
        bool win = false;
        int longest = 0;  // for a dead state: the most steps that can still be made
    };
    const Data& d;
    Budget budget;
    std::unordered_map<StateKey, Node, StateKeyHash> classified;
    std::unordered_set<StateKey, StateKeyHash> walked;
    int trapDepth = 0;
    bool exhausted = false;
    bool stuck = false;  // a state with bricks left and no step was seen

    bool OverBudget() {
        if (!budget.Spent(static_cast<long long>(classified.size() + walked.size()))) return false;
        exhausted = true;
        return true;
    }

    int Open(const State& s) const {
        int buys = 0;
        for (std::size_t b = 0; b < d.prices.size(); ++b) buys += !((s.bought >> b) & 1);
        return s.pile.Count() + buys;
    }

    Node Classify(const State& s) {
        const StateKey key = d.Key(s);
        if (auto it = classified.find(key); it != classified.end()) return it->second;
        if (OverBudget()) return Node{true, 0};
        Node node;
        const auto moves = d.Steps(s, true);
        if (moves.empty()) stuck = true;
        for (const Step& step : moves.steps) {
            State next = s;
            const Outcome o = d.Apply(next, moves, step);
            const Node child = o == Outcome::Won ? Node{true, 0} : o == Outcome::Lost ? Node{false, 0} : Classify(next);
            if (child.win) {
                node.win = true;
                break;
            }
            node.longest = std::max(node.longest, 1 + child.longest);
        }
        classified.emplace(key, node);
        return node;
    }

    void Walk(const State& s) {
        if (OverBudget() || !walked.insert(d.Key(s)).second) return;
        const auto moves = d.Steps(s, true);
        for (const Step& step : moves.steps) {
            State next = s;
            const Outcome o = d.Apply(next, moves, step);
            if (o != Outcome::Going || Open(next) <= trapDepth) continue;
            const Node child = Classify(next);
            if (child.win) Walk(next);
            else trapDepth = std::max(trapDepth, child.longest);
        }
    }
};

using Rng = LevelRandom;

}  // namespace

LevelPlay::LevelPlay(std::unique_ptr<Data> data) : d_(std::move(data)) {
    std::vector<int> seen(d_->colour);
    std::sort(seen.begin(), seen.end());
    colours_ = static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
}
LevelPlay::LevelPlay(const LevelPlay& o) : d_(std::make_unique<Data>(*o.d_)), colours_(o.colours_) {}
LevelPlay::LevelPlay(LevelPlay&&) noexcept = default;
LevelPlay& LevelPlay::operator=(LevelPlay&&) noexcept = default;
LevelPlay::~LevelPlay() = default;

LevelPlay LevelPlay::Recoloured(const LevelData& level, StackRule stackRule) const {
    auto d = std::make_unique<Data>(*d_);
    d->rule = stackRule;
    d->colour.clear();
    d->classColours.clear();
    for (const auto& b : level.bricks) {
        auto same = std::find_if(d->classColours.begin(), d->classColours.end(),
                                 [&](const glm::vec4& c) { return ColorsEqual(c, b.color); });
        d->colour.push_back(static_cast<int>(same - d->classColours.begin()));
        if (same == d->classColours.end()) d->classColours.push_back(b.color);
    }
    return LevelPlay(std::move(d));
}

std::optional<LevelPlay> LevelPlay::Make(const LevelData& level, StackRule stackRule, std::string& error) {
    if (level.bricks.size() > kMaxBricks) {
        error = "the analysis takes at most " + std::to_string(kMaxBricks) + " bricks";
        return std::nullopt;
    }
    std::size_t lorries = 0;
    for (const auto& lane : level.lanes) lorries += lane.lorries.size();
    if (lorries > kMaxLorries || level.buyLorries.size() > 31) {
        error = "the analysis takes at most " + std::to_string(kMaxLorries) + " lorries and 31 buy objects";
        return std::nullopt;
    }
    if (level.lanes.empty() || level.lanes[0].lorries.empty()) {
        error = "the first lane has no lorry";
        return std::nullopt;
    }
    auto d = std::make_unique<Data>();
    d->rule = stackRule;
    d->n = level.bricks.size();
    std::vector<engine::OrientedBox> bricks, walls;
    for (const auto& b : level.bricks) {
        d->ids.push_back(b.id);
        d->size.push_back(b.size);
        auto same = std::find_if(d->classColours.begin(), d->classColours.end(),
                                 [&](const glm::vec4& c) { return ColorsEqual(c, b.color); });
        d->colour.push_back(static_cast<int>(same - d->classColours.begin()));
        if (same == d->classColours.end()) d->classColours.push_back(b.color);
        // The boxes as the physics world holds the colliders of the level built at the origin.
        bricks.emplace_back(b.pos, glm::abs(b.size * glm::vec3(1.0f)) * 0.5f, LevelTurn(b.rotY));
    }
    for (const auto& w : level.walls) walls.emplace_back(w.pos, glm::abs(w.size * glm::vec3(1.0f)) * 0.5f, LevelTurn(w.rotY));

    const int brickBit = 1 << 10, defaultBit = 1;
    std::vector<engine::Bounds> brickBounds, wallBounds;
    const std::vector<glm::vec3> eyes = LevelEyes(level);
    for (const auto& b : bricks) brickBounds.push_back(b.bounds());
    for (const auto& w : walls) wallBounds.push_back(w.bounds());
    for (std::size_t i = 0; i < d->n; ++i) {
        const auto& b = level.bricks[i];
        const Torvin::Base::Box test = BrickRemovability::TestBox(
            Torvin::Base::Box(b.pos, b.size * glm::vec3(1.0f) * 0.5f, LevelTurn(b.rotY)));
        const engine::OrientedBox box(test.center, test.halfExtents, test.rotation);
        std::array<Bits, kDirections> blockers{};
        std::array<bool, kDirections> wallHit{};
        // Ask every question the test can ask: nothing blocks upwards, every side blocked.
        const engine::Bounds start = box.bounds();
        auto record = [&](const glm::vec3& dir, int mask) {
            const auto k = static_cast<std::size_t>(DirectionIndex(dir));
            engine::SweepContact contact;
            // Only a box whose bounds come near the swept box's bounds can be met: the exact cast for those alone.
            const glm::vec3 lo = glm::min(start.min(), start.min() + dir * BrickRemovability::kCastReach) - glm::vec3(1e-3f);
            const glm::vec3 hi = glm::max(start.max(), start.max() + dir * BrickRemovability::kCastReach) + glm::vec3(1e-3f);
            auto near = [&](std::size_t j, bool wall) {
                const engine::Bounds& b = wall ? wallBounds[j] : brickBounds[j];
                return glm::all(glm::lessThanEqual(b.min(), hi)) && glm::all(glm::greaterThanEqual(b.max(), lo));
            };
            for (std::size_t j = 0; j < bricks.size(); ++j) {
                if (j != i && (mask & brickBit) && near(j, false) &&
                    engine::BoxIntersection::Sweep(box, dir, BrickRemovability::kCastReach, bricks[j], contact)) {
                    blockers[k].Set(j);
                }
            }
            for (std::size_t j = 0; j < walls.size(); ++j) {
                if ((mask & defaultBit) && near(j, true) &&
                    engine::BoxIntersection::Sweep(box, dir, BrickRemovability::kCastReach, walls[j], contact)) {
                    wallHit[k] = true;
                }
            }
            return k != 0;
        };
        BrickRemovability::IsRemovable(record);
        d->blockers.push_back(blockers);
        d->walls.push_back(wallHit);

        // The points a finger goes for (the sim's tap-brick tries the same), each looked at from where the cameras
        // stand on a phone held either way: a point counts when every one of those eyes sees it.
        const glm::vec3 half = b.size * 0.5f;
        const glm::quat turn = LevelTurn(b.rotY);
        std::vector<Bits> sight;
        for (const glm::vec3& aim : kBrickAimPoints) {
            const glm::vec3 p = b.pos + turn * (aim * half);
            Bits in;
            bool walled = false;
            for (const glm::vec3& eye : eyes) {
                const float reach = glm::length(eye - p);
                const glm::vec3 dir = (eye - p) / reach;
                const glm::vec3 from = p + dir * 1e-3f;
                engine::SweepContact contact;
                walled = walled || std::any_of(walls.begin(), walls.end(), [&](const engine::OrientedBox& w) {
                    return engine::BoxIntersection::Ray(from, dir, reach, w, contact);
                });
                const glm::vec3 inverse = 1.0f / dir;  // +-infinity along an axis the ray does not move on
                for (std::size_t j = 0; j < bricks.size(); ++j) {
                    if (j == i || in.Test(j) || brickBounds[j].max().y < p.y || brickBounds[j].min().z > p.z) continue;
                    // The ray's slabs through the box's bounds first, a little grown: only a ray that meets them
                    // can meet the box.
                    const glm::vec3 a = (brickBounds[j].min() - glm::vec3(1e-3f) - from) * inverse;
                    const glm::vec3 c = (brickBounds[j].max() + glm::vec3(1e-3f) - from) * inverse;
                    const glm::vec3 lo = glm::min(a, c), hi = glm::max(a, c);
                    const float enter = std::max({lo.x, lo.y, lo.z, 0.0f}), leave = std::min({hi.x, hi.y, hi.z, reach});
                    if (!(enter <= leave)) continue;
                    if (engine::BoxIntersection::Ray(from, dir, reach, bricks[j], contact)) in.Set(j);
                }
            }
            if (!walled) sight.push_back(in);
        }
        d->sight.push_back(std::move(sight));
    }
    d->cover.assign(d->n, 0);
    for (std::size_t i = 0; i < d->n; ++i) {
        Bits over;
        for (const Bits& b : d->blockers[i]) over.w = {over.w[0] | b.w[0], over.w[1] | b.w[1]};
        for (const Bits& b : d->sight[i]) over.w = {over.w[0] | b.w[0], over.w[1] | b.w[1]};
        for (std::size_t j = 0; j < d->n; ++j) d->cover[j] += over.Test(j);
    }
    std::size_t end = 0;
    for (const auto& lane : level.lanes) d->laneEnd.push_back(end += lane.lorries.size());
    for (const auto& b : level.buyLorries) d->prices.push_back(b.price);
    return LevelPlay(std::move(d));
}

// The share of a search from a position spent on lines that mix no layer before any line is tried: on a large
// pile such a line is often missing or buried deep, while one that mixes is found within a few thousand states.
long long CleanBudget(long long states) { return states / 16; }

Budget BudgetOf(long long states, double seconds) {
    Budget b;
    b.states = states;
    if (seconds > 0 && std::isfinite(seconds)) {
        b.deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
    return b;
}

std::optional<std::vector<std::string>> LevelPlay::FindWin(long long stateBudget, bool allowBuys,
                                                          bool allowMixing) const {
    LineSearch search{*d_, allowBuys, false, allowMixing, BudgetOf(stateBudget, 0), {}, {}};
    if (search.From(d_->Start())) return search.line;
    return std::nullopt;
}

bool LevelPlay::Wins(const std::vector<std::string>& steps, int coins) const {
    State s = d_->Start(coins);
    for (std::size_t at = 0; at < steps.size(); ++at) {
        const auto open = d_->Steps(s, true);
        auto it = std::find_if(open.steps.begin(), open.steps.end(),
                               [&](const Step& st) { return d_->Name(st) == steps[at]; });
        if (it == open.steps.end()) return false;
        const Outcome o = d_->Apply(s, open, *it);
        if (o != Outcome::Going) return o == Outcome::Won && at + 1 == steps.size();
    }
    return false;
}

double LevelPlay::WinRate(bool greedy, int plays, std::uint32_t seed, int coins) const {
    if (plays <= 0) return 0.0;
    int wins = 0;
    std::vector<std::size_t> pick;
    for (int p = 0; p < plays; ++p) {
        Rng rng{(static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(p) ^ (greedy ? 0x5bd1e995ULL : 0)};
        State s = d_->Start(coins);
        Outcome o = Outcome::Going;
        while (o == Outcome::Going) {
            for (std::size_t b = 0; b < d_->prices.size(); ++b) {
                if (!((s.bought >> b) & 1) && HaulRulesHelper::CanAfford(s.coins, d_->prices[b])) d_->Buy(s, b);
            }
            int best = 4;
            pick.clear();
            const auto loads = d_->Loads(s);
            for (std::size_t i = 0; i < d_->n; ++i) {
                if (!s.pile.Test(i) || !d_->Takeable(s, i)) continue;
                int tier = 3;
                if (greedy) {
                    d_->Choose(loads, i, tier);
                    // An empty lorry takes any brick that no lorry carries.
                    if (tier != 1) tier = d_->AnyEmpty(s) ? 2 : 3;
                }
                if (tier < best) {
                    best = tier;
                    pick.clear();
                }
                if (tier == best) pick.push_back(i);
            }
            if (pick.empty()) break;
            o = d_->Tap(s, pick[rng.Below(pick.size())], loads);
        }
        if (o == Outcome::Won) ++wins;
    }
    return static_cast<double>(wins) / plays;
}


// A skilled player, on the compact state: whether a lorry carries the colour, or takes it (a lorry is full at
// three bricks under Three and Across, at a row of 3 under FillPlus). Only the player's judgement reads this;
// every tap it makes is played by the rules.
int LevelPlay::Data::Judge(const State& s, std::size_t i) const {
    const int c = colour[i];
    bool empty = false;
    for (std::size_t k = 0; k < Candidates(s); ++k) {
        const Load& l = s.lorries[k];
        if (l.layers == 0) {
            empty = true;
            continue;
        }
        int count = 0;
        for (int j = 0; j < l.layers; ++j) count += l.layer[static_cast<std::size_t>(j)].count;
        const bool full = rule == StackRule::FillPlus ? std::lround(l.layer[0].sum) > 2 : count > 2;
        if (!full && l.layer[0].colour == c) return 1;
    }
    return empty ? 2 : 3;
}

int LevelPlay::Difficulty(int players, std::uint32_t seed, int coins) const {
    if (players <= 0) return 0;
    const Data& d = *d_;
    int losers = 0;
    for (int p = 0; p < players; ++p) {
        Rng rng{(static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(p) ^ 0x51ed270b27e4a1c5ULL};
        const int look = 1 + p % 2;  // half of them look one tap ahead, half two
        State s = d.Start(coins);
        Outcome o = Outcome::Going;
        std::vector<int> score, free;
        while (o == Outcome::Going) {
            const auto moves = d.Steps(s, false);
            if (moves.empty()) break;
            score.assign(moves.steps.size(), 0);
            int best = 1 << 30;
            for (std::size_t m = 0; m < moves.steps.size(); ++m) {
                const Step& step = moves.steps[m];
                int v = step.tier == 1 ? 0 : step.tier == 2 ? 1 : 10;
                State next = s;
                const Outcome after = d.Apply(next, moves, step);
                if (after == Outcome::Lost) v = 100;  // seen one tap ahead
                if (look >= 2 && after == Outcome::Going) {
                    // Two taps ahead: is there a tap after this one that mixes nothing?
                    int clean = 4, any = 0;
                    for (std::size_t i = 0; i < d.n && clean > 0; ++i) {
                        if (!next.pile.Test(i) || !d.Takeable(next, i)) continue;
                        ++any;
                        if (d.Judge(next, i) < 3) clean = 0;
                    }
                    v += any == 0 ? 50 : clean;
                }
                score[m] = v;
                best = std::min(best, v);
            }
            // Out of good taps, a player buys a lane if it can.
            if (best >= 10) {
                bool boughtOne = false;
                for (std::size_t b = 0; b < d.prices.size() && !boughtOne; ++b) {
                    if (d.CanBuy(s, b)) d.Buy(s, b), boughtOne = true;
                }
                if (boughtOne) continue;
            }
            // Good but not perfect: now and then any tap that mixes nothing, else one of the best.
            free.clear();
            const bool slip = rng.Chance(8);
            for (std::size_t m = 0; m < score.size(); ++m) {
                if (slip ? score[m] < 10 : score[m] == best) free.push_back(static_cast<int>(m));
            }
            if (free.empty()) {
                for (std::size_t m = 0; m < score.size(); ++m) {
                    if (score[m] == best) free.push_back(static_cast<int>(m));
                }
            }
            const Step& chosen = moves.steps[static_cast<std::size_t>(free[rng.Below(free.size())])];
            o = d.Apply(s, moves, chosen);
        }
        if (o != Outcome::Won) ++losers;
    }
    return static_cast<int>(std::lround(100.0 * losers / players));
}


LevelPosition LevelPlay::StartPosition(int coins) const {
    LevelPosition p;
    p.pile = d_->ids;
    std::size_t begin = 0;
    for (std::size_t end : d_->laneEnd) {
        p.lanes.emplace_back(end - begin);
        begin = end;
    }
    p.coins = coins;
    p.bought.assign(d_->prices.size(), false);
    return p;
}

// The state of a position with its bricks in flight landed, and the outcome so far: empty, or why the position
// does not fit the level. `index` maps the level's brick ids to their indices; `placed` and `slot` are room the
// function fills (a sliced search reuses it).
std::string PositionState(const Data& d, const std::unordered_map<std::string, std::size_t>& index,
                          const LevelPosition& position, State& s, Outcome& o, std::vector<bool>& placed,
                          std::vector<long>& slot) {
    auto brick = [&](const std::string& id) -> std::optional<std::size_t> {
        auto it = index.find(id);
        if (it == index.end()) return std::nullopt;
        return it->second;
    };
    s = State{};
    s.coins = position.coins;
    if (position.openLanes < 1 || position.openLanes > d.laneEnd.size()) return "the level has " + std::to_string(d.laneEnd.size()) + " lanes";
    s.open = static_cast<int>(position.openLanes);
    for (std::size_t b = 0; b < position.bought.size(); ++b) {
        if (b >= d.prices.size()) return "the level has " + std::to_string(d.prices.size()) + " buy objects";
        if (position.bought[b]) s.bought |= std::uint32_t(1) << b;
    }
    placed.assign(d.n, false);
    auto place = [&](std::size_t i) {
        if (placed[i]) return false;
        placed[i] = true;
        return true;
    };
    for (const std::string& id : position.pile) {
        const auto i = brick(id);
        if (!i) return "no brick \"" + id + "\" in the level";
        if (!place(*i)) return "brick \"" + id + "\" is given twice";
        s.pile.Set(*i);
    }
    if (position.lanes.size() != d.laneEnd.size()) return "the level has " + std::to_string(d.laneEnd.size()) + " lanes";
    // slot[k]: which lorry of the position stands at place k of the state's lorries (-1 for a fresh one).
    slot.assign(d.laneEnd.back(), -1);
    std::size_t begin = 0;
    for (std::size_t lane = 0; lane < d.laneEnd.size(); ++lane) {
        const auto& lorries = position.lanes[lane];
        if (lorries.size() != d.laneEnd[lane] - begin) {
            return "lane " + std::to_string(lane) + " has " + std::to_string(d.laneEnd[lane] - begin) + " lorries";
        }
        for (std::size_t j = 0; j < lorries.size(); ++j) {
            Load& l = s.lorries[begin + j];
            slot[begin + j] = static_cast<long>(begin + j);
            if (lorries[j].layers.size() > l.layer.size()) return "a lorry holds at most 3 layers";
            for (std::size_t y = 0; y < lorries[j].layers.size(); ++y) {
                for (const std::string& id : lorries[j].layers[y]) {
                    const auto i = brick(id);
                    if (!i) return "no brick \"" + id + "\" in the level";
                    if (!place(*i)) return "brick \"" + id + "\" is given twice";
                    l.layers = std::max(l.layers, static_cast<int>(y) + 1);
                    Layer& layer = l.layer[y];
                    if (layer.count == 0) layer = Layer{0.0f, 0, d.colour[*i], -1};
                    layer.sum += d.size[*i].x;
                    ++layer.count;
                }
            }
            for (int y = 0; y < l.layers; ++y) {
                Layer& layer = l.layer[static_cast<std::size_t>(y)];
                if (layer.count == 0) return "a lorry's layer below a filled one is empty";
            }
            // The colour of a layer's first brick other than the load's marks it mixed.
            for (std::size_t y = 0; y < lorries[j].layers.size(); ++y) {
                for (const std::string& id : lorries[j].layers[y]) {
                    Layer& layer = l.layer[y];
                    const int c = d.colour[index.at(id)];
                    if (layer.mix < 0 && c != l.layer[0].colour) layer.mix = c;
                }
            }
        }
        begin = d.laneEnd[lane];
    }
    // The bricks in flight land in the order they were tapped, each on the lorry it was sent to.
    o = s.pile.Any() ? Outcome::Going : Outcome::Won;
    for (const auto& flight : position.inFlight) {
        const auto i = brick(flight.brick);
        if (!i) return "no brick \"" + flight.brick + "\" in the level";
        if (!place(*i)) return "brick \"" + flight.brick + "\" is given twice";
        if (flight.lane >= d.laneEnd.size()) return "no lane " + std::to_string(flight.lane);
        const std::size_t first = flight.lane == 0 ? 0 : d.laneEnd[flight.lane - 1];
        const long wanted = static_cast<long>(first + flight.lorry);
        auto at = std::find(slot.begin() + static_cast<std::ptrdiff_t>(first),
                            slot.begin() + static_cast<std::ptrdiff_t>(d.laneEnd[flight.lane]), wanted);
        if (flight.lorry >= d.laneEnd[flight.lane] - first || at == slot.begin() + static_cast<std::ptrdiff_t>(d.laneEnd[flight.lane])) {
            return "no lorry " + std::to_string(flight.lorry) + " in lane " + std::to_string(flight.lane);
        }
        if (o == Outcome::Lost) continue;
        const std::size_t k = static_cast<std::size_t>(at - slot.begin());
        const int coinsBefore = s.coins;
        s.pile.Set(*i);  // Land takes it from the pile
        o = d.Land(s, *i, k);
        if (s.coins != coinsBefore) {
            // That lorry drove off: the ones behind it moved up, a fresh one joined the end.
            HaulRulesHelper::Refill(at, slot.begin() + static_cast<std::ptrdiff_t>(d.laneEnd[flight.lane]), -1L);
        }
        if (o == Outcome::Going && !s.pile.Any()) o = Outcome::Won;
    }
    return {};
}

PositionVerdict LevelPlay::Search(const LevelPosition& position, long long stateBudget, double seconds) const {
    const Data& d = *d_;
    PositionVerdict verdict;
    auto refuse = [&](std::string error) {
        verdict.error = std::move(error);
        return verdict;
    };
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < d.n; ++i) index.emplace(d.ids[i], i);
    State s;
    Outcome o = Outcome::Going;
    std::vector<bool> placed;
    std::vector<long> slot;
    if (std::string error = PositionState(d, index, position, s, o, placed, slot); !error.empty()) return refuse(error);
    if (o == Outcome::Lost) {
        verdict.winnable = false;
        return verdict;
    }
    if (o == Outcome::Won || !s.pile.Any()) {
        verdict.winnable = true;
        return verdict;
    }
    // A line that never mixes a layer first (the hint a player would want), then any.
    const Budget budget = BudgetOf(stateBudget, seconds);
    LineSearch clean{d, true, false, false, budget, {}, {}};
    clean.budget.states = CleanBudget(stateBudget);
    clean.uncoverFirst = true;
    bool won = clean.From(s);
    verdict.states = static_cast<long long>(clean.seen.size());
    LineSearch any{d, true, false, true, budget, {}, {}};
    any.uncoverFirst = true;
    any.budget.states = std::max<long long>(stateBudget - verdict.states, 0);
    if (!won) {
        won = any.From(s);
        verdict.states += static_cast<long long>(any.seen.size());
    }
    if (won) {
        verdict.winnable = true;
        verdict.line = clean.line.empty() ? any.line : clean.line;
        verdict.next = verdict.line.empty() ? std::string() : verdict.line.front();
    } else if (!any.exhausted) {
        verdict.winnable = false;
    }
    return verdict;
}

std::vector<std::size_t> LevelPlay::ClearingOrder(std::uint64_t seed) const {
    Rng rng{seed};
    State s = d_->Start();
    std::vector<std::size_t> order, free;
    while (s.pile.Any()) {
        free.clear();
        for (std::size_t i = 0; i < d_->n; ++i) {
            if (s.pile.Test(i) && d_->Takeable(s, i)) free.push_back(i);
        }
        if (free.empty()) return {};
        const std::size_t i = free[rng.Below(free.size())];
        order.push_back(i);
        s.pile.Reset(i);
    }
    return order;
}

LevelAnalysis LevelPlay::Analyse(const AnalysisOptions& options) const {
    LevelAnalysis a;
    const Budget budget = BudgetOf(options.stateBudget, options.maxSeconds);
    const State start = d_->Start(options.coins);
    // A winning order that never mixes a layer reads best; any other wins too.
    LineSearch clean{*d_, true, false, false, budget, {}, {}};
    LineSearch win{*d_, true, false, true, budget, {}, {}};
    a.winnable = clean.From(start) || win.From(start);
    if (a.winnable) a.solution = clean.line.empty() ? win.line : clean.line;
    a.states += static_cast<long long>(clean.seen.size() + win.seen.size());
    bool bareExhausted = false;
    if (a.winnable && !d_->prices.empty()) {
        LineSearch bare{*d_, false, false, true, budget, {}, {}};
        a.needsBuy = !bare.From(start) && !bare.exhausted;
        bareExhausted = bare.exhausted;
        a.states += static_cast<long long>(bare.seen.size());
    }
    LineSearch lose{*d_, true, true, true, budget, {}, {}};
    if (lose.From(start)) a.losingLine = lose.line;
    a.states += static_cast<long long>(lose.seen.size());

    TrapSearch traps{*d_, budget, {}, {}, 0, false, false};
    const TrapSearch::Node first = traps.Classify(start);
    if (first.win) traps.Walk(start);
    a.states += static_cast<long long>(traps.classified.size() + traps.walked.size());
    a.complete = !traps.exhausted && (a.winnable || !win.exhausted) && !bareExhausted;
    a.winnableKnown = a.winnable || !win.exhausted;
    a.needsBuyKnown = !bareExhausted;
    a.loseable = !a.losingLine.empty() || traps.stuck;
    a.trapDepth = first.win ? traps.trapDepth : first.longest;
    a.randomWinRate = WinRate(false, options.plays, options.seed, options.coins);
    a.greedyWinRate = WinRate(true, options.plays, options.seed, options.coins);
    a.difficulty = Difficulty(options.skilledPlayers, options.seed, options.coins);
    return a;
}

struct PositionSearch::Work {
    LevelPlay play;
    const Data& d;
    long long budget;
    std::unordered_map<std::string, std::size_t> index;
    std::vector<bool> placed;
    std::vector<long> slot;

    // The memory of the states seen in this phase: open addressing over 128-bit keys, a slot in use when it
    // carries this phase's stamp, so a new phase forgets the old in one step. It starts small and grows as it
    // fills, up to room for the whole budget: most positions are answered after a few thousand states, and a
    // table sized for the budget up front would hold 12 MB or more for every search of every game.
    std::vector<StateKey> keys;
    std::vector<std::uint32_t> stamps;
    std::uint32_t stamp = 0;
    long long seen = 0;
    std::size_t mostSlots = 0;

    struct Frame {
        State s;
        Data::Moves moves;
        std::size_t next = 0;
    };
    std::vector<Frame> frames;  // the depth-first path, frames[0] the position
    std::size_t depth = 0;
    std::vector<Step> line;
    State start;

    enum class Phase { Clean, Any, Done };
    Phase phase = Phase::Done;
    long long phaseBudget = 0;
    long long cleanStates = 0;
    bool over = false;
    bool exhausted = false;
    PositionVerdict verdict;

    Work(const LevelPlay& p, const Data& data, long long states) : play(p), d(data), budget(states) {}

    bool Spent() {
        if (!over && seen >= phaseBudget) over = true;
        return over;
    }

    // Moves the table to the next size (a few thousand slots, then 65,536, then room for the whole budget),
    // keeping this phase's states. The last step goes straight to its size: no doubling past what the budget
    // needs, and no second copy of a large table while it moves.
    void Grow() {
        constexpr std::size_t kMiddle = 65536;
        const std::size_t size = keys.size() < kMiddle ? std::min(mostSlots, kMiddle) : mostSlots;
        std::vector<StateKey> heldKeys(size);
        std::vector<std::uint32_t> heldStamps(size, 0u);
        heldKeys.swap(keys);  // keys: the larger table, empty; heldKeys: what the table held
        heldStamps.swap(stamps);
        for (std::size_t i = 0; i < heldKeys.size(); ++i) {
            if (heldStamps[i] != stamp) continue;
            std::size_t at = StateKeyHash()(heldKeys[i]) % size;
            while (stamps[at] == stamp) at = at + 1 == size ? 0 : at + 1;
            stamps[at] = stamp;
            keys[at] = heldKeys[i];
        }
    }

    bool Insert(const StateKey& key) {
        if (keys.size() < mostSlots && static_cast<std::size_t>(seen + 1) * 3 > keys.size() * 2) Grow();
        const std::size_t size = keys.size();
        for (std::size_t at = StateKeyHash()(key) % size;; at = at + 1 == size ? 0 : at + 1) {
            if (stamps[at] != stamp) {
                stamps[at] = stamp;
                keys[at] = key;
                ++seen;
                return true;
            }
            if (keys[at] == key) return false;
        }
    }

    void BeginPhase(Phase p, long long states) {
        phase = p;
        phaseBudget = states;
        if (++stamp == 0) {
            std::fill(stamps.begin(), stamps.end(), 0u);
            stamp = 1;
        }
        seen = 0;
        over = exhausted = false;
        depth = 0;
        line.clear();
        // As a search's first call: give up at once past the budget, else remember the position.
        if (Spent()) {
            exhausted = true;
            return End(false);
        }
        Insert(d.Key(start));
        frames[0].s = start;
        d.StepsInto(start, true, frames[0].moves, true);
        frames[0].next = 0;
        depth = 1;
    }

    void End(bool won) {
        if (phase == Phase::Clean && !won) {
            cleanStates = seen;
            return BeginPhase(Phase::Any, std::max<long long>(budget - cleanStates, 0));
        }
        verdict.states = phase == Phase::Clean ? seen : cleanStates + seen;
        if (won) {
            verdict.winnable = true;
            verdict.next = line.empty() ? std::string() : d.Name(line.front());
        } else if (!exhausted) {
            verdict.winnable = false;
        }
        phase = Phase::Done;
    }

    void Advance() {
        if (depth == 0) return End(false);
        Frame& f = frames[depth - 1];
        if (f.next >= f.moves.steps.size()) {
            // This state led nowhere: back to the one before it.
            if (--depth > 0) line.pop_back();
            return;
        }
        const Step step = f.moves.steps[f.next++];
        if (phase == Phase::Clean && step.brick >= 0 && step.tier == static_cast<int>(LorryChoice::First)) return;
        Frame& child = frames[depth];
        child.s = f.s;
        const Outcome o = d.Apply(child.s, f.moves, step);
        line.push_back(step);
        if (o == Outcome::Won) return End(true);
        if (o == Outcome::Going) {
            if (Spent()) {
                exhausted = true;
                return End(false);
            }
            if (Insert(d.Key(child.s))) {
                d.StepsInto(child.s, true, child.moves, true);
                child.next = 0;
                ++depth;
                return;
            }
        }
        line.pop_back();
    }
};

PositionSearch::PositionSearch(const LevelPlay& play, long long stateBudget) {
    w_ = std::make_unique<Work>(play, *play.d_, std::max<long long>(stateBudget, 0));
    Work& w = *w_;
    const Data& d = w.d;
    for (std::size_t i = 0; i < d.n; ++i) w.index.emplace(d.ids[i], i);
    w.placed.reserve(d.n);
    w.slot.reserve(d.laneEnd.empty() ? 0 : d.laneEnd.back());
    // Room for the whole budget at two thirds full at most.
    w.mostSlots = static_cast<std::size_t>(std::max<long long>(1024, w.budget + w.budget / 2 + 1));
    const std::size_t firstSlots = std::min<std::size_t>(w.mostSlots, 4096);
    w.keys.resize(firstSlots);
    w.stamps.assign(firstSlots, 0u);
    // Each step takes a brick or buys a lane: the path is never deeper than that.
    const std::size_t deepest = d.n + d.prices.size() + 2;
    w.frames.resize(deepest);
    for (auto& f : w.frames) {
        f.moves.loads.reserve(LevelPlay::kMaxLorries);
        f.moves.steps.reserve(d.n + d.prices.size());
    }
    w.line.reserve(deepest);
}

PositionSearch::~PositionSearch() = default;

void PositionSearch::Start(const LevelPosition& position) {
    Work& w = *w_;
    w.verdict.winnable.reset();
    w.verdict.line.clear();
    w.verdict.next.clear();
    w.verdict.error.clear();
    w.verdict.states = 0;
    w.phase = Work::Phase::Done;
    Outcome o = Outcome::Going;
    w.verdict.error = PositionState(w.d, w.index, position, w.start, o, w.placed, w.slot);
    if (!w.verdict.error.empty()) return;
    if (o == Outcome::Lost) {
        w.verdict.winnable = false;
        return;
    }
    if (o == Outcome::Won || !w.start.pile.Any()) {
        w.verdict.winnable = true;
        return;
    }
    w.cleanStates = 0;
    w.BeginPhase(Work::Phase::Clean, CleanBudget(w.budget));
}

bool PositionSearch::Run(long long steps) {
    Work& w = *w_;
    for (long long i = 0; i < steps && w.phase != Work::Phase::Done; ++i) w.Advance();
    return Done();
}

bool PositionSearch::Done() const { return w_->phase == Work::Phase::Done; }

const PositionVerdict& PositionSearch::Verdict() const { return w_->verdict; }

bool PositionSearch::LineBuys() const {
    const Work& w = *w_;
    return w.phase == Work::Phase::Done && w.verdict.winnable == true &&
           std::any_of(w.line.begin(), w.line.end(), [](const Step& s) { return s.buy >= 0; });
}

}  // namespace content
