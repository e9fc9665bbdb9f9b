#include "content/levels/LevelMaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/levels/LevelRandom.h"
#include "content/levels/LevelSolver.h"
#include "content/levels/LevelView.h"
#include "content/scenes/CameraFraming.h"

namespace content {
namespace {

// Counts and indices as ints, the way the maker uses them.
struct Rng : LevelRandom {
    int Below(int n) { return static_cast<int>(LevelRandom::Below(static_cast<std::size_t>(n))); }
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
};

const char* const kColours[] = {"red", "blue", "yellow", "green", "purple", "orange", "cyan", "pink"};
constexpr float kLayer = 0.5f;
constexpr int kMaxLayers = 6;  // the board is 3 high
// Candidates made for each number; the one nearest its target is kept.
constexpr int kCandidates = 6;
// Skilled players who judge each candidate (the analysis uses more).
constexpr int kJudges = 16;

// The board holds cells of 3 by 3 units: three columns, two rows with a unit between them. Each cell holds one
// structure; taller ones stand in the back row (the camera looks from the lanes, from -z).
constexpr float kCellX[] = {-3.4f, 0.0f, 3.4f};
constexpr float kCellZ[] = {-1.3f, 2.8f};

enum class Style { Rows, Towers, Pyramids, Rings, Bridges, Mixed };
constexpr const char* kStyleNames[] = {"rows", "towers", "pyramids", "rings", "bridges", "mixed"};
enum class Build { Rows, Tower, Pyramid, Ring, Bridge };

// A brick or a wall of a structure, in its cell's frame.
struct Piece {
    glm::vec3 pos;
    glm::vec3 size;
    float rotY = 0.0f;
};

// A structure's bricks layer by layer (layer i lies at y 0.5 i), and its walls.
struct Structure {
    std::vector<std::vector<Piece>> layers;
    std::vector<Piece> walls;
    bool pen = false, turned = false;
};

// A length of 1 to 3 units split into bricks of 1 to 3; `whole` percent of the time one brick.
std::vector<float> Split(Rng& rng, int length, int whole) {
    if (length == 1 || rng.Chance(whole)) return {static_cast<float>(length)};
    if (length == 2) return rng.Chance(50) ? std::vector<float>{2.0f} : std::vector<float>{1.0f, 1.0f};
    switch (rng.Below(3)) {
        case 0: return {2.0f, 1.0f};
        case 1: return {1.0f, 2.0f};
        default: return {1.0f, 1.0f, 1.0f};
    }
}

float LayerY(int layer) { return kLayer * (static_cast<float>(layer) + 0.5f); }

// A row of bricks along x from x0, `length` long, at depth z; turned bricks run along z from z0 at x instead.
void RowAlongX(std::vector<Piece>& out, Rng& rng, float x0, int length, float z, int layer, int whole) {
    float x = x0;
    for (float len : Split(rng, length, whole)) {
        out.push_back({{x + len / 2, LayerY(layer), z}, {len, kLayer, 1.0f}, 0.0f});
        x += len;
    }
}
void RowAlongZ(std::vector<Piece>& out, Rng& rng, float z0, int length, float x, int layer, int whole) {
    float z = z0;
    for (float len : Split(rng, length, whole)) {
        out.push_back({{x, LayerY(layer), z + len / 2}, {len, kLayer, 1.0f}, 90.0f});
        z += len;
    }
}

// Three rows side by side; some layers turned across them (2 or 3 long along z). With pens (when the cell opens
// onto the board's edge, `openSide` -1 left, 1 right, 0 none): two rows a unit apart, a pen round each.
Structure Rows(Rng& rng, int layers, bool turned, int openSide, int whole) {
    Structure s;
    s.pen = openSide != 0;
    if (s.pen) layers = std::min(layers, 2);  // the pen's walls are two layers high
    for (int l = 0; l < layers; ++l) {
        std::vector<Piece> layer;
        if (turned && !s.pen && l % 2 == 1) {
            s.turned = true;
            const int len = rng.Chance(50) ? 3 : 2;
            for (int k = -1; k <= 1; ++k) {
                layer.push_back({{static_cast<float>(k), LayerY(l), 0.0f}, {static_cast<float>(len), kLayer, 1.0f}, 90.0f});
            }
        } else if (s.pen) {
            for (float z : {-1.0f, 1.0f}) RowAlongX(layer, rng, -1.5f, 3, z, l, whole);
        } else {
            // Without pens the rows stand side by side: the middle one is free only at its ends.
            for (float z : {-1.0f, 0.0f, 1.0f}) RowAlongX(layer, rng, -1.5f, 3, z, l, whole);
        }
        s.layers.push_back(layer);
    }
    if (s.pen) {
        // Closed on three sides; the end wall stands 0.05 clear of the row, so that no brick's cast ends on it,
        // and the open end faces the board's edge, where nothing stands.
        for (float z : {-1.0f, 1.0f}) {
            s.walls.push_back({{0.0f, 0.5f, z - 0.6f}, {3.2f, 1.0f, 0.2f}});
            s.walls.push_back({{0.0f, 0.5f, z + 0.6f}, {3.2f, 1.0f, 0.2f}});
            s.walls.push_back({{-1.65f * static_cast<float>(openSide), 0.5f, z}, {0.2f, 1.0f, 1.0f}});
        }
    }
    return s;
}

// Layers crossing each other: three rows along x, then three turned rows along z, and so on.
Structure Tower(Rng& rng, int layers, int whole) {
    Structure s;
    s.turned = layers > 1;
    for (int l = 0; l < layers; ++l) {
        std::vector<Piece> layer;
        for (int k = -1; k <= 1; ++k) {
            if (l % 2 == 0) RowAlongX(layer, rng, -1.5f, 3, static_cast<float>(k), l, whole);
            else RowAlongZ(layer, rng, -1.5f, 3, static_cast<float>(k), l, whole);
        }
        s.layers.push_back(layer);
    }
    return s;
}

// Three rows of 3, two of 2 on them, one brick on top; a taller one stands on a crossed base.
Structure Pyramid(Rng& rng, int layers, int whole) {
    Structure s = Tower(rng, std::max(layers - 3, 0), whole);
    const int b = static_cast<int>(s.layers.size());
    s.layers.resize(static_cast<std::size_t>(b) + 3);
    auto& l0 = s.layers[static_cast<std::size_t>(b)];
    for (int k = -1; k <= 1; ++k) RowAlongX(l0, rng, -1.5f, 3, static_cast<float>(k), b, whole);
    for (float z : {-0.5f, 0.5f}) RowAlongX(s.layers[static_cast<std::size_t>(b) + 1], rng, -1.0f, 2, z, b + 1, whole);
    s.layers[static_cast<std::size_t>(b) + 2].push_back({{0.0f, LayerY(b + 2), 0.0f}, {1.0f, kLayer, 1.0f}});
    return s;
}

// A square ring round a hole, its corners lapped layer by layer; with a post in the hole, the bricks beside it are
// closed on that side.
Structure Ring(Rng& rng, int layers, bool withPost, int whole) {
    Structure s;
    for (int l = 0; l < layers; ++l) {
        std::vector<Piece> layer;
        if (l % 2 == 0) {
            for (float z : {-1.0f, 1.0f}) RowAlongX(layer, rng, -1.5f, 3, z, l, whole);
            for (float x : {-1.0f, 1.0f}) layer.push_back({{x, LayerY(l), 0.0f}, {1.0f, kLayer, 1.0f}});
        } else {
            s.turned = true;
            for (float x : {-1.0f, 1.0f}) RowAlongZ(layer, rng, -1.5f, 3, x, l, whole);
            for (float z : {-1.0f, 1.0f}) layer.push_back({{0.0f, LayerY(l), z}, {1.0f, kLayer, 1.0f}});
        }
        s.layers.push_back(layer);
    }
    // The post stands a layer below the ring's top, so that it hides no brick of the ring from the cameras.
    const float post = kLayer * static_cast<float>(std::max(layers - 1, 1));
    if (withPost) s.walls.push_back({{0.0f, post / 2, 0.0f}, {1.0f, post, 1.0f}});
    return s;
}

// Two pillars (walls) with turned bricks between them, and a deck of rows resting on the pillars over them.
Structure Bridge(Rng& rng, int layers, int whole) {
    Structure s;
    const int under = layers >= 4 ? 2 : 1;
    const float pillar = kLayer * static_cast<float>(under);
    for (float x : {-1.2f, 1.2f}) s.walls.push_back({{x, pillar / 2, 0.0f}, {0.6f, pillar, 3.0f}});
    s.turned = true;
    for (int l = 0; l < std::max(layers, under + 1); ++l) {
        std::vector<Piece> layer;
        if (l < under) RowAlongZ(layer, rng, -1.5f, 3, 0.0f, l, whole);
        else for (int k = -1; k <= 1; ++k) RowAlongX(layer, rng, -1.5f, 3, static_cast<float>(k), l, whole);
        s.layers.push_back(layer);
    }
    return s;
}

// What a candidate is made of.
struct Shape {
    Style style = Style::Rows;
    int layers = 2;         // the most layers a structure has
    int cells = 3;          // cells used, 1 to 6
    bool pens = false, turned = false, posts = false;
    std::vector<int> lanes;  // lorries per lane
    int colours = 3;
    int openChance = 55;     // how readily the winning order opens another colour while others are open
    int whole = 30;          // percent of rows that are one brick (a 3-long brick first on a lorry forgives)
};

// One structure for a cell, of the shape's style (a mixed pile picks one per cell).
Structure BuildCell(const Shape& shape, Rng& rng, int column, int layers) {
    Build build = Build::Rows;
    switch (shape.style) {
        case Style::Rows: build = Build::Rows; break;
        case Style::Towers: build = Build::Tower; break;
        case Style::Pyramids: build = Build::Pyramid; break;
        case Style::Rings: build = Build::Ring; break;
        case Style::Bridges: build = Build::Bridge; break;
        case Style::Mixed: build = static_cast<Build>(rng.Below(5)); break;
    }
    switch (build) {
        case Build::Rows: {
            const int open = column == 0 ? -1 : column == 2 ? 1 : 0;
            return Rows(rng, layers, shape.turned, shape.pens && open != 0 && rng.Chance(60) ? open : 0, shape.whole);
        }
        case Build::Tower: return Tower(rng, layers, shape.whole);
        case Build::Pyramid: return Pyramid(rng, layers, shape.whole);
        case Build::Ring: return Ring(rng, layers, shape.posts, shape.whole);
        case Build::Bridge: return Bridge(rng, layers, shape.whole);
    }
    return {};
}

// The pile: structures on cells, the back row first, each filled from the ground up until exactly `count` bricks
// stand (a structure's last layer may stand in part: bricks from its start, none of which carries another). False
// when the structures hold fewer.
bool BuildPile(LevelData& level, const Shape& shape, int count, Rng& rng, bool& pens, bool& turned, int& height,
               int& piles) {
    struct Cell {
        int column, row;
    };
    std::vector<Cell> cells;
    for (int r = 1; r >= 0; --r) {
        for (int c = 0; c < 3; ++c) cells.push_back({c, r});
    }
    // Each row in a random order of columns.
    for (int r = 0; r < 2; ++r) {
        for (int i = 2; i > 0; --i) std::swap(cells[static_cast<std::size_t>(3 * r + i)], cells[static_cast<std::size_t>(3 * r + rng.Below(i + 1))]);
    }
    cells.resize(static_cast<std::size_t>(shape.cells));
    int placed = 0, id = 0;
    height = 0;
    piles = 0;
    for (const Cell& cell : cells) {
        if (placed == count) break;
        ++piles;
        // Front cells are lower, so the back stays in view.
        const int layers = cell.row == 1 ? shape.layers : std::max(1, shape.layers - rng.Range(1, 2));
        const Structure built = BuildCell(shape, rng, cell.column, layers);
        const glm::vec3 at(kCellX[cell.column], 0.0f, kCellZ[cell.row]);
        for (const Piece& w : built.walls) level.walls.push_back({at + w.pos, w.size, w.rotY});
        pens = pens || built.pen;
        for (std::size_t l = 0; l < built.layers.size() && placed < count; ++l) {
            for (const Piece& p : built.layers[l]) {
                if (placed == count) break;
                LevelData::Brick b;
                b.id = "b" + std::to_string(++id);
                b.size = p.size;
                b.pos = at + p.pos;
                b.rotY = p.rotY;
                level.bricks.push_back(b);
                turned = turned || p.rotY != 0.0f;
                ++placed;
                height = std::max(height, static_cast<int>(l) + 1);
            }
        }
    }
    return placed == count;
}

constexpr float kLorryX[3][3] = {{-3.0f, 0, 0}, {-3.1f, 1.9f, 0}, {-5.2f, -0.6f, 4.0f}};

void AddLanes(LevelData& level, const Shape& shape, int price) {
    for (std::size_t k = 0; k < shape.lanes.size(); ++k) {
        LevelData::Lane lane;
        const int n = shape.lanes[k];
        for (int j = 0; j < n; ++j) lane.lorries.push_back({kLorryX[n - 1][j], 0.0f, LaneZ(k)});
        level.lanes.push_back(lane);
        // Each closed lane's buy object lies on it, where its lorries will stand once bought.
        if (k > 0) level.buyLorries.push_back({{0.0f, 0.0f, LaneZ(k)}, price});
    }
}

// Colours along a clearing order, so that the order wins: a colour is opened on an empty lorry and closed three
// bricks later, with at most as many colours open at once as there are lorries (more once a lane is bought).
// Colours are picked by weights of their own, so their counts differ. The steps, with the buys where they
// happen, go to `line`.
bool Colour(LevelData& level, const std::vector<std::size_t>& order, const Shape& shape, int coins, Rng& rng,
            std::vector<std::string>& line) {
    struct Open {
        int colour;
        int need;
    };
    std::vector<Open> open;
    int lorries = shape.lanes[0];
    std::size_t bought = 0;
    std::vector<int> weight(static_cast<std::size_t>(shape.colours));
    for (int& w : weight) w = rng.Range(1, 6);
    std::vector<int> uses(static_cast<std::size_t>(shape.colours), 0);
    int remaining = static_cast<int>(order.size());
    const int total = remaining;
    for (std::size_t i : order) {
        // A lane is bought once the player can pay for it, a while into the level.
        while (bought < level.buyLorries.size() && coins >= level.buyLorries[bought].price &&
               (total - remaining) * 3 >= total * static_cast<int>(bought + 1) / static_cast<int>(level.buyLorries.size() + 1)) {
            line.push_back("buy-" + std::to_string(bought));
            coins -= level.buyLorries[bought].price;
            lorries += static_cast<int>(level.lanes[bought + 1].lorries.size());
            ++bought;
        }
        int need = 0;
        for (const Open& o : open) need += o.need;
        const bool canOpen = static_cast<int>(open.size()) < lorries && remaining - need >= 3 &&
                             static_cast<int>(open.size()) < shape.colours;
        if (canOpen && (open.empty() || rng.Chance(shape.openChance))) {
            // Every colour is used once before any is used again; then by weight.
            int total = 0;
            std::vector<int> choices;
            const int fewest = *std::min_element(uses.begin(), uses.end());
            for (int c = 0; c < shape.colours; ++c) {
                const bool isOpen = std::any_of(open.begin(), open.end(), [&](const Open& o) { return o.colour == c; });
                if (isOpen || (fewest == 0 && uses[static_cast<std::size_t>(c)] > 0)) continue;
                choices.push_back(c);
                total += weight[static_cast<std::size_t>(c)];
            }
            if (choices.empty()) return false;
            int pick = rng.Below(total), c = choices.back();
            for (int choice : choices) {
                if ((pick -= weight[static_cast<std::size_t>(choice)]) < 0) {
                    c = choice;
                    break;
                }
            }
            ++uses[static_cast<std::size_t>(c)];
            open.push_back({c, 2});
            level.bricks[i].color = *ParseLevelColor(kColours[c]);
        } else {
            if (open.empty()) return false;
            Open& o = open[static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())))];
            level.bricks[i].color = *ParseLevelColor(kColours[o.colour]);
            if (--o.need == 0) {
                coins += 5;
                open.erase(std::find_if(open.begin(), open.end(), [&](const Open& x) { return &x == &o; }));
            }
        }
        line.push_back(level.bricks[i].id);
        --remaining;
    }
    return open.empty() && bought == level.buyLorries.size();
}

std::uint64_t Mix(std::uint64_t x) {
    LevelRandom r{x};
    return r.Next();
}

// Levels past 1000 take the plan of the same place among the last seventy before it (the curve holds there).
int PlanNumber(int number) { return number <= 1000 ? number : 931 + (number - 931) % 70; }

// Whether a generated number's level is made around a lane that must be bought: from level 30 now and then, and
// past level 50 at least one in every ten.
bool PlansBuy(int number) {
    const int n = PlanNumber(number);
    if (n < 30) return false;
    if (n > 50 && n % 10 == 6) return true;
    return Mix(static_cast<std::uint64_t>(n) * 7919u) % 100 < 12;
}

// The coins a player who cleared every level before `number` would hold: the shipped files' 485 (5 a lorry, less
// the lanes levels 9, 13 and 20 make them buy), then what each generated level pays (5 for every three bricks)
// less the lane it makes them buy.
struct Economy {
    std::vector<int> coins;  // coins[n] on reaching n, for n up to 1000
    std::vector<int> price;  // the price of a lane in level n (paid only where the level is made to need it)
};
constexpr int kFilesCoins = 485;
constexpr int kFiles = 20;

const Economy& Plan() {
    static const Economy economy = [] {
        Economy e;
        e.coins.assign(1002, 0);
        e.price.assign(1002, 0);
        e.coins[kFiles + 1] = kFilesCoins;
        for (int n = kFiles + 1; n <= 1000; ++n) {
            const int held = e.coins[static_cast<std::size_t>(n)];
            // Against what the player holds: between a third and two thirds of it, in fives.
            const int share = 33 + static_cast<int>(Mix(static_cast<std::uint64_t>(n) * 104729u) % 34);
            e.price[static_cast<std::size_t>(n)] = std::max(5, held * share / 100 / 5 * 5);
            const int spent = PlansBuy(n) ? e.price[static_cast<std::size_t>(n)] : 0;
            e.coins[static_cast<std::size_t>(n) + 1] = held + 5 * PlannedBricks(n) / 3 - spent;
        }
        return e;
    }();
    return economy;
}

// The shape of a candidate: a kind drawn from the seed, sized for the number's bricks and difficulty.
Shape ShapeFor(int number, int target, int bricks, int candidate, Rng& rng) {
    Shape s;
    s.style = static_cast<Style>(rng.Below(6));
    // Piles grow upwards with the bricks before they spread.
    // Piles grow taller with the bricks, but any height from 2 up may come.
    s.layers = rng.Range(2, std::clamp(2 + bricks / 16, 2, kMaxLayers));
    if (s.style == Style::Pyramids) s.layers = std::max(s.layers, 3);
    s.pens = s.style == Style::Rows && rng.Chance(45);
    s.turned = rng.Chance(50);
    s.posts = rng.Chance(50);
    // Enough cells for the bricks, at roughly 1.7 bricks a unit of row.
    const int perCell = 6 * s.layers;
    s.cells = std::clamp((bricks + perCell - 1) / perCell + 1 + rng.Below(2), 1, 6);
    // The candidates of a number spread from easy to hard, so that one lies near its target: fewer lorries,
    // more colours, colours interleaved more, fewer forgiving 3-long bricks.
    const double hard = (candidate + rng.Below(100) / 100.0) / kCandidates;
    // Lorries: one to three in the first lane; more lanes now and then, one of which must be bought in a buy level.
    const bool buy = PlansBuy(number);
    // A lone lorry only for piles small enough that the analysis can still show the level winnable.
    s.lanes = {rng.Range(bricks > 90 ? 2 : 1, 3)};
    if (buy) {
        s.lanes = {rng.Range(1, 2)};
        const int more = rng.Chance(50) ? 2 : 1;
        for (int k = 0; k < more; ++k) s.lanes.push_back(rng.Range(1, 2));
    } else if (rng.Chance(bricks > 90 ? 75 : 40)) {
        // Lanes on offer that the level does not need.
        s.lanes.push_back(rng.Range(1, 3));
        if (rng.Chance(30)) s.lanes.push_back(rng.Range(1, 3));
    }
    s.colours = std::clamp(2 + s.lanes[0] + static_cast<int>(std::lround(hard * (2.0 + target / 25.0))) + bricks / 50 + (buy ? 1 : 0) +
                               rng.Range(0, 1),
                           3, 8);
    s.whole = std::clamp(static_cast<int>(45 - 45 * hard), 0, 45);
    s.openChance = std::clamp(static_cast<int>(15 + 70 * hard), 10, 90);
    return s;
}

std::string KindOf(const Shape& shape, bool pens, bool turned, int height, int piles, bool buy) {
    std::string kind = kStyleNames[static_cast<int>(shape.style)];
    kind += "/p" + std::to_string(piles) + "/h" + std::to_string(height);
    if (pens) kind += "/pens";
    if (shape.posts && (shape.style == Style::Rings || shape.style == Style::Mixed)) kind += "/posts";
    if (turned) kind += "/turned";
    kind += "/";
    for (std::size_t k = 0; k < shape.lanes.size(); ++k) kind += (k ? "+" : "") + std::to_string(shape.lanes[k]);
    if (buy) kind += "/buy";
    return kind;
}

// A candidate: nothing when its seed gives no level that loads, whose order wins under both three-brick stack
// rules.
struct Candidate {
    LevelData level;
    std::string kind;
    std::optional<LevelPlay> play;  // as the rules play it under Three
};
std::optional<Candidate> MakeCandidate(int number, std::uint64_t seed, int candidate, int target, int bricks, int price,
                                       int coins) {
    for (std::uint64_t attempt = 0; attempt < 8; ++attempt) {
        Rng rng{{Mix(seed) + static_cast<std::uint64_t>(candidate) * 0x9E3779B97F4A7C15ULL + attempt}};
        const Shape shape = ShapeFor(number, target, bricks, candidate, rng);
        Candidate c;

        bool pens = false, turned = false;
        int height = 0, piles = 0;
        if (!BuildPile(c.level, shape, bricks, rng, pens, turned, height, piles)) continue;
        AddLanes(c.level, shape, price);
        std::string error;
        auto play = LevelPlay::Make(c.level, StackRule::Three, error);
        if (!play) continue;
        const auto order = play->ClearingOrder(rng.Next());
        std::vector<std::string> line;
        if (order.size() != c.level.bricks.size() || !Colour(c.level, order, shape, coins, rng, line)) continue;
        // Proven by the rules: the order the colours were laid along wins, under Three and under Across (both
        // fill a lorry with three bricks).
        c.play.emplace(play->Recoloured(c.level, StackRule::Three));
        const bool wins = c.play->Wins(line, coins) && play->Recoloured(c.level, StackRule::Across).Wins(line, coins);
        // A level that would not load as a file (a cast ending on a hair of a wall, say) is not handed out.
        std::vector<LevelFault> faults;
        if (!wins || !CheckLevel(LevelFileText(c.level), c.level.name, faults)) continue;
        // Bricks a finger can hit on an upright phone (a little over the floor: the lorries are measured as boxes).
        if (SmallestBrickOnScreen(c.level, {390.0f, 844.0f}).shorterSide < kSmallestBrickPoints + 0.5f) continue;
        c.kind = KindOf(shape, pens, turned, height, piles, PlansBuy(number));
        return c;
    }
    return std::nullopt;
}

}  // namespace

int TargetDifficulty(int number) {
    const int n = PlanNumber(std::max(number, 1));
    const int block = (n - 1) / 10, place = (n - 1) % 10;
    // Blocks rise to level 300, then hold; within a block the levels rise, the tenth is hard, the first rests.
    const double rise = std::min(block, 30) / 30.0;
    const double base = 18.0 + 42.0 * rise;
    static constexpr int kSaw[10] = {-10, -6, -3, 0, 2, 4, 6, 8, 10, 24};
    return std::clamp(static_cast<int>(std::lround(base + kSaw[place])), 4, 94);
}

int PlannedBricks(int number) {
    const int n = PlanNumber(std::max(number, kFiles + 1));
    const double grow = std::min(1.0, (n - kFiles - 1) / 180.0);
    const int place = (n - 1) % 10;
    // The rest at a block's start is shorter too; the hard tenth a little longer.
    const double saw = place == 0 ? 0.85 : place == 9 ? 1.1 : 1.0;
    const int wobble = static_cast<int>(Mix(static_cast<std::uint64_t>(n)) % 5) - 2;
    const double bricks = (24.0 + 90.0 * grow) * saw + 3 * wobble;
    return std::clamp(static_cast<int>(std::lround(bricks / 3)) * 3, 18, 126);
}

int GeneratedCoinsAtStart(int number) {
    const int n = PlanNumber(number);
    if (n <= kFiles) return 0;
    return Plan().coins[static_cast<std::size_t>(n)];
}

int CoinsAtStart(const std::vector<LevelData>& files, int number, bool generate) {
    const long long n = std::max(1, number);
    const long long count = static_cast<long long>(files.size());
    if (count > 0 && (n > count + 1 && generate)) return GeneratedCoinsAtStart(number);
    auto pays = [](const LevelData& level) {
        const int price = level.buyLorries.empty() ? 0 : level.buyLorries.front().price;
        return 5 * static_cast<long long>(level.bricks.size() / 3) - price;
    };
    if (count == 0) return GeneratedCoinsAtStart(number);
    // Files, wrapping round: whole rounds, then the files before this one in its round.
    long long all = 0;
    for (const auto& f : files) all += pays(f);
    const long long before = n - 1;
    long long coins = (before / count) * all;
    for (long long k = 0; k < before % count; ++k) coins += pays(files[static_cast<std::size_t>(k)]);
    return static_cast<int>(std::clamp<long long>(coins, 0, 1'000'000'000));
}

NumberedLevel LevelForNumber(const std::vector<LevelData>& files, int number, bool generate) {
    const long long n = std::max(1, number);
    if (n <= static_cast<long long>(files.size())) return {files[static_cast<std::size_t>(n - 1)], false, "file"};
    if (generate || files.empty()) {
        NumberedLevel made;
        made.level = MakeLevel(number, &made.kind);
        made.generated = true;
        return made;
    }
    return {files[static_cast<std::size_t>((n - 1) % static_cast<long long>(files.size()))], false, "file"};
}

namespace {

// The level of a number's plan made from this seed, named `name`.
LevelData MakeSeeded(int number, std::uint64_t seed, const std::string& name, std::string* kind) {
    number = std::max(number, 1);
    const int target = TargetDifficulty(number);
    const int bricks = PlannedBricks(number);
    const int coins = GeneratedCoinsAtStart(number);
    const int price = Plan().price[static_cast<std::size_t>(PlanNumber(std::max(number, kFiles + 1)))];
    std::optional<Candidate> best;
    int bestGap = 1 << 30;
    // Should none of the candidates come out, more are made (the hardest kinds again) until one does.
    for (int c = 0; c < kCandidates || (!best && c < 4 * kCandidates); ++c) {
        auto candidate = MakeCandidate(number, seed, c, target, bricks, price, coins);
        if (!candidate) continue;
        const int gap = std::abs(candidate->play->Difficulty(kJudges, static_cast<std::uint32_t>(number), coins) - target);
        if (gap < bestGap) bestGap = gap, best = std::move(candidate);
    }
    if (best) {
        if (kind) *kind = best->kind;
        best->level.name = name;
        return best->level;
    }
    // Never seen: a row of three that one lorry clears.
    LevelData plain;
    plain.name = name;
    for (int k = 0; k < 3; ++k) {
        plain.bricks.push_back({"b" + std::to_string(k + 1), *ParseLevelColor("red"), {1.0f, kLayer, 1.0f},
                                {static_cast<float>(k) * 2.0f - 2.0f, kLayer / 2, 0.0f}, 0.0f});
    }
    plain.lanes.push_back({{{-3.0f, 0.0f, -6.0f}}});
    if (kind) *kind = "plain";
    return plain;
}

}  // namespace

LevelData MakeLevel(int number, std::string* kind) {
    return MakeSeeded(number, 0x2545f4914f6cdd1dULL * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) + 1),
                      "Level " + std::to_string(number), kind);
}

LevelData MakeDailyLevel(int number, int day) {
    // Apart from every numbered level's seed: a day's level is its own.
    const std::uint64_t seed = 0x9e3779b97f4a7c15ULL * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) + 1) ^
                               0xd1b54a32d192ed03ULL;
    return MakeSeeded(number, seed, "Daily level", nullptr);
}

}  // namespace content
