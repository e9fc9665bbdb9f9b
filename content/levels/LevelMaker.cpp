#include "content/levels/LevelMaker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "content/levels/LevelRandom.h"
#include "content/levels/LevelSolver.h"

namespace content {
namespace {

// Counts and indices as ints, the way the maker uses them.
struct Rng : LevelRandom {
    int Below(int n) { return static_cast<int>(LevelRandom::Below(static_cast<std::size_t>(n))); }
};

const char* const kColours[] = {"red", "blue", "yellow", "green", "purple", "orange", "cyan", "pink"};

// How hard a number's level is, 0 (first steps) to 12: it climbs with the number and rests every fifth level.
int Difficulty(int number) {
    const long long n = std::max(1, number);
    long long d = 2 + (n - 1) / 4;
    if (n % 5 == 0) d -= 1;
    return static_cast<int>(std::clamp<long long>(d, 0, 12));
}

// The pile stands on sites: three columns of 3 units across, four rows with a unit of gap between them.
constexpr float kSiteX[] = {-3.4f, 0.0f, 3.4f};
constexpr float kSiteZ[] = {-2.0f, 0.0f, 2.0f, 4.0f};
constexpr float kLayer = 0.5f;

struct Shape {
    int colours, groups, lorries, maxLayers;
    bool buyLane, pens, turned;
    int longRows;  // percent of rows that are one brick 3 long (forgiving: it keeps its lorry's bottom layer pure)
};

Shape ShapeFor(int d, Rng& rng) {
    Shape s;
    s.colours = std::clamp(3 + d / 3, 3, 6);
    s.groups = std::clamp(5 + d / 3 + rng.Below(2), 5, 8);
    s.lorries = 2;
    s.maxLayers = std::clamp(2 + d / 4, 2, 4);
    s.buyLane = d >= 4 && rng.Chance(40);
    s.longRows = std::max(0, 30 - 3 * d);
    s.pens = d >= 3 && rng.Chance(50);
    s.turned = d >= 2 && rng.Chance(40);
    return s;
}

// One row of bricks 3 units long, as lengths.
std::vector<float> RowLengths(Rng& rng, int longRows) {
    if (rng.Chance(longRows)) return {3.0f};
    switch (rng.Below(3)) {
        case 0: return {2.0f, 1.0f};
        case 1: return {1.0f, 2.0f};
        default: return {1.0f, 1.0f, 1.0f};
    }
}

// Bricks for `count` pieces on the sites, taller piles at the back so that every top stays in the camera's view.
void BuildPile(LevelData& level, const Shape& shape, int count, Rng& rng) {
    struct Site {
        int column, row;
        int layers = 0;
        bool pen = false, turned = false;
    };
    std::vector<Site> sites;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) sites.push_back({c, r});
    }
    for (std::size_t i = sites.size(); i > 1; --i) std::swap(sites[i - 1], sites[static_cast<std::size_t>(rng.Below(static_cast<int>(i)))]);
    // Spread the pieces over the sites a layer at a time until there are enough.
    std::vector<std::vector<std::vector<float>>> rows(sites.size());
    int placed = 0;
    std::size_t used = std::clamp<std::size_t>(static_cast<std::size_t>(count / 5 + 1), 3, sites.size());
    for (int layer = 0; layer < shape.maxLayers && placed < count; ++layer) {
        for (std::size_t s = 0; s < used && placed < count; ++s) {
            if (layer > 0 && rows[s].size() < static_cast<std::size_t>(layer)) continue;
            auto lengths = RowLengths(rng, shape.longRows);
            while (placed + static_cast<int>(lengths.size()) > count) lengths = {3.0f};
            rows[s].push_back(lengths);
            placed += static_cast<int>(lengths.size());
        }
        if (layer + 1 == shape.maxLayers && placed < count && used < sites.size()) {
            ++used;
            layer = -1;  // another site, from the ground
        }
    }
    // Taller piles to the back rows.
    std::vector<std::size_t> order(used);
    for (std::size_t i = 0; i < used; ++i) order[i] = i;
    std::vector<std::pair<int, int>> places;
    for (std::size_t i = 0; i < used; ++i) places.push_back({sites[i].row, sites[i].column});
    std::sort(places.begin(), places.end());
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a].size() < rows[b].size(); });

    int id = 0;
    std::vector<std::pair<int, int>> penSites;  // (row, column) of the pens made so far
    for (std::size_t k = 0; k < used; ++k) {
        const auto& pile = rows[order[k]];
        const float cx = kSiteX[places[k].second];
        const float cz = kSiteZ[places[k].first];
        const bool pen = shape.pens && pile.size() <= 2 && rng.Chance(45);
        const bool turned = !pen && shape.turned && rng.Chance(35);
        for (std::size_t layer = 0; layer < pile.size(); ++layer) {
            const float y = kLayer * (static_cast<float>(layer) + 0.5f);
            if (turned && pile[layer].size() == 3) {
                // Three bricks turned across the row, one unit wide each, 1 or 2 long along z.
                for (int k = 0; k < 3; ++k) {
                    LevelData::Brick b;
                    b.id = "b" + std::to_string(++id);
                    b.size = {rng.Chance(60) ? 2.0f : 1.0f, kLayer, 1.0f};
                    b.rotY = 90.0f;
                    b.pos = {cx - 1.0f + static_cast<float>(k), y, cz};
                    level.bricks.push_back(b);
                }
                continue;
            }
            float x = cx - 1.5f;
            for (float len : pile[layer]) {
                LevelData::Brick b;
                b.id = "b" + std::to_string(++id);
                b.size = {len, kLayer, 1.0f};
                b.pos = {x + len / 2.0f, y, cz};
                level.bricks.push_back(b);
                x += len;
            }
        }
        if (pen) {
            // Closed on three sides; the open end faces the board's edge, or a middle site's open end faces a
            // neighbour with no pen (never another pen's wall). The end wall stands 0.05 clear of the row, so
            // that no brick's cast ends on it.
            const int column = places[k].second;
            const int row = places[k].first;
            auto penAt = [&](int c) { return std::find(penSites.begin(), penSites.end(), std::pair{row, c}) != penSites.end(); };
            float end = column == 0 ? 1.65f : column == 2 ? -1.65f : rng.Chance(50) ? -1.65f : 1.65f;
            if (column == 1 && penAt(end > 0 ? 0 : 2)) end = -end;
            if (column == 1 && penAt(end > 0 ? 0 : 2)) continue;
            if (column != 1 && penAt(1)) {
                // The middle pen must not open onto this one's end wall.
                const auto& walls = level.walls;
                const bool facesUs = std::any_of(walls.begin(), walls.end(), [&](const LevelData::Wall& w) {
                    return w.size.x < 0.5f && std::abs(w.pos.z - cz) < 1e-3f && std::abs(w.pos.x - kSiteX[1]) < 2.0f &&
                           (column == 0 ? w.pos.x > kSiteX[1] : w.pos.x < kSiteX[1]);
                });
                if (facesUs) continue;
            }
            penSites.push_back({row, column});
            level.walls.push_back({{cx, 0.5f, cz - 0.6f}, {3.2f, 1.0f, 0.2f}, 0.0f});
            level.walls.push_back({{cx, 0.5f, cz + 0.6f}, {3.2f, 1.0f, 0.2f}, 0.0f});
            level.walls.push_back({{cx + end, 0.5f, cz}, {0.2f, 1.0f, 1.0f}, 0.0f});
        }
    }
}

void AddLanes(LevelData& level, const Shape& shape, int price) {
    LevelData::Lane first;
    if (shape.lorries == 1) first.lorries = {{-3.0f, 0.0f, -6.0f}};
    else if (shape.lorries == 2) first.lorries = {{-3.1f, 0.0f, -6.0f}, {1.9f, 0.0f, -6.0f}};
    else first.lorries = {{-5.2f, 0.0f, -6.0f}, {-0.6f, 0.0f, -6.0f}, {4.0f, 0.0f, -6.0f}};
    level.lanes.push_back(first);
    if (shape.buyLane) {
        level.lanes.push_back({{{-3.0f, 0.0f, -9.0f}}});
        level.buyLorries.push_back({{3.0f, 0.0f, -9.0f}, price});
    }
}

// Colours along a clearing order, so that the order wins: a colour is opened on an empty lorry and closed three
// bricks later, with at most as many colours open at once as there are lorries (more once the lane is bought).
// The steps, with the buy where it happens, go to `line`.
bool Colour(LevelData& level, const std::vector<std::size_t>& order, const Shape& shape, Rng& rng,
            std::vector<std::string>& line) {
    struct Open {
        int colour;
        int need;
    };
    std::vector<Open> open;
    int lorries = shape.lorries, done = 0;
    bool bought = level.buyLorries.empty();
    std::vector<int> uses(static_cast<std::size_t>(shape.colours), 0);
    int remaining = static_cast<int>(order.size());
    for (std::size_t i : order) {
        if (!bought && done * 5 >= level.buyLorries[0].price && rng.Chance(70)) {
            line.push_back("buy-0");
            lorries += static_cast<int>(level.lanes[1].lorries.size());
            bought = true;
        }
        int need = 0;
        for (const Open& o : open) need += o.need;
        const bool canOpen = static_cast<int>(open.size()) < lorries && remaining - need >= 3 &&
                             static_cast<int>(open.size()) < shape.colours;
        const bool mustOpen = open.empty();
        if (canOpen && (mustOpen || rng.Chance(55))) {
            std::vector<int> choices;
            int fewest = 1 << 30;
            for (int c = 0; c < shape.colours; ++c) {
                const bool isOpen = std::any_of(open.begin(), open.end(), [&](const Open& o) { return o.colour == c; });
                if (isOpen) continue;
                if (uses[static_cast<std::size_t>(c)] < fewest) fewest = uses[static_cast<std::size_t>(c)], choices.clear();
                if (uses[static_cast<std::size_t>(c)] == fewest) choices.push_back(c);
            }
            if (choices.empty()) return false;
            const int c = choices[static_cast<std::size_t>(rng.Below(static_cast<int>(choices.size())))];
            ++uses[static_cast<std::size_t>(c)];
            open.push_back({c, 2});
            level.bricks[i].color = *ParseLevelColor(kColours[c]);
        } else {
            if (open.empty()) return false;
            Open& o = open[static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())))];
            level.bricks[i].color = *ParseLevelColor(kColours[o.colour]);
            if (--o.need == 0) {
                ++done;
                open.erase(std::find_if(open.begin(), open.end(), [&](const Open& x) { return &x == &o; }));
            }
        }
        line.push_back(level.bricks[i].id);
        --remaining;
    }
    return open.empty();
}

}  // namespace

NumberedLevel LevelForNumber(const std::vector<LevelData>& files, int number, bool generate) {
    const long long n = std::max(1, number);
    if (n <= static_cast<long long>(files.size())) return {files[static_cast<std::size_t>(n - 1)], false};
    if (generate || files.empty()) return {MakeLevel(number), true};
    return {files[static_cast<std::size_t>((n - 1) % static_cast<long long>(files.size()))], false};
}

namespace {

// The level of a number's difficulty made from this seed (each attempt the next one), named `name`.
LevelData MakeSeeded(int number, std::uint64_t seed, const std::string& name) {
    const int d = Difficulty(number);
    for (std::uint64_t attempt = 0;; ++attempt) {
        Rng rng{{seed + attempt}};
        const Shape shape = ShapeFor(d, rng);
        LevelData level;
        level.name = name;
        BuildPile(level, shape, shape.groups * 3, rng);
        AddLanes(level, shape, 5 * (2 + rng.Below(2)));
        std::string error;
        auto play = LevelPlay::Make(level, StackRule::Three, error);
        if (!play) continue;
        const auto order = play->ClearingOrder(rng.Next());
        std::vector<std::string> line;
        if (order.size() != level.bricks.size() || !Colour(level, order, shape, rng, line)) continue;
        // Proven by the rules: the order the colours were laid along wins.
        auto coloured = LevelPlay::Make(level, StackRule::Three, error);
        // A level that would not load as a file (a cast ending on a hair of a wall, say) is not handed out.
        std::vector<LevelFault> faults;
        if (coloured && coloured->Wins(line) && CheckLevel(LevelFileText(level), level.name, faults)) return level;
        if (attempt >= 64) break;
    }
    // Never seen: a row of three that one lorry clears.
    LevelData plain;
    plain.name = name;
    for (int k = 0; k < 3; ++k) {
        plain.bricks.push_back({"b" + std::to_string(k + 1), *ParseLevelColor("red"), {1.0f, kLayer, 1.0f},
                                {static_cast<float>(k) * 2.0f - 2.0f, kLayer / 2, 0.0f}, 0.0f});
    }
    plain.lanes.push_back({{{-3.0f, 0.0f, -6.0f}}});
    return plain;
}

}  // namespace

LevelData MakeLevel(int number) {
    return MakeSeeded(number, 0x2545f4914f6cdd1dULL * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) + 1),
                      "Level " + std::to_string(number));
}

LevelData MakeDailyLevel(int number, int day) {
    // Apart from every numbered level's seed: a day's level is its own.
    const std::uint64_t seed = 0x9e3779b97f4a7c15ULL * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) + 1) ^
                               0xd1b54a32d192ed03ULL;
    return MakeSeeded(number, seed, "Daily level");
}

}  // namespace content
