/*
 * Turns level files into LevelData and back, refusing a file with any fault. Text must pass the
 * size and nesting limits and parse as JSON; Check then reads the fields through a Checker, which
 * gathers faults in one shared vector instead of stopping at the first. The geometry tests run
 * only when bricks and walls were read without fault: first places, then cast margins. CheckLevel
 * returns a level only if that vector stayed empty. ParseLevel and LoadLevelFile log a refusal,
 * while ReadLevelFolder hands it back to the caller. LevelFileText goes the other way, from a
 * level to file text.
 */
#include "content/levels/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/InputText.h"
#include "engine/core/Log.h"
#include "engine/physics/OrientedBox.h"
#include "game/BrickRemovability.h"

namespace content {
namespace {

using nlohmann::json;

// Read in both directions: ParseLevelColor matches the name, and LevelFileText looks for an
// exactly equal value to write the name again. The order here is also the order of the names in
// the unknown colour message.
const std::pair<const char*, glm::vec4> kPalette[] = {
    {"red", {0.90f, 0.22f, 0.21f, 1.0f}},   {"orange", {0.98f, 0.55f, 0.15f, 1.0f}},
    {"yellow", {0.99f, 0.85f, 0.20f, 1.0f}}, {"green", {0.30f, 0.75f, 0.31f, 1.0f}},
    {"cyan", {0.20f, 0.80f, 0.85f, 1.0f}},   {"blue", {0.20f, 0.42f, 0.90f, 1.0f}},
    {"purple", {0.58f, 0.32f, 0.80f, 1.0f}}, {"pink", {0.96f, 0.50f, 0.72f, 1.0f}},
};

// A key as a JSON Pointer token: "~" becomes "~0" and "/" becomes "~1".
std::string At(const std::string& parent, const std::string& key) {
    std::string token;
    for (char c : key) {
        if (c == '~') token += "~0";
        else if (c == '/') token += "~1";
        else token += c;
    }
    return parent + "/" + token;
}
std::string At(const std::string& parent, std::size_t index) { return parent + "/" + std::to_string(index); }

// Counts the single-letter insertions, removals and changes that turn a into b, ignoring case:
// "Colour" against "color" gives 1. One row of the usual table is enough, as each cell needs only
// its left, upper and diagonal neighbours.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before the cell is overwritten, because it is the
            // diagonal of the next column.
            const std::size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Reads single JSON values and records what is wrong with them, each fault under its JSON Pointer.
// A reader that fails returns null, false or an empty optional after recording the fault, so the
// caller can go on and report further faults of the same file. The vector belongs to the caller
// and must outlive the Checker.
class Checker {
public:
    explicit Checker(std::vector<LevelFault>& faults) : faults_(faults) {}

    void Fault(const std::string& pointer, const std::string& problem) { faults_.push_back({pointer, problem}); }

    void OnlyKeys(const json& object, const std::string& pointer, std::initializer_list<const char*> allowed) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) continue;
            std::string problem = "unknown key \"" + engine::Excerpt(it.key()) + "\"";
            const char* nearest = nullptr;
            // Only a distance of 3 or less is offered as a suggestion; beyond that the names have
            // too little in common. On a tie the key listed first in allowed wins, because a later
            // one must be strictly nearer.
            std::size_t best = 4;
            for (const char* k : allowed) {
                const std::size_t d = EditDistance(it.key(), k);
                if (d < best) best = d, nearest = k;
            }
            if (nearest) problem += std::string(" (did you mean \"") + nearest + "\"?)";
            Fault(At(pointer, engine::Excerpt(it.key())), problem);
        }
    }

    // The returned pointer leads into the given object, so it is good only while that object
    // lives. Null means that the missing field has already been reported.
    const json* Required(const json& object, const std::string& pointer, const char* key) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fault(At(pointer, key), std::string("missing required field \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }

    bool IsObject(const json& value, const std::string& pointer) {
        if (!value.is_object()) Fault(pointer, "must be an object");
        return value.is_object();
    }
    // An array that is too long is refused whole, so the caller does not go through its elements.
    // The what argument is the plural noun for the message, as in "at most 5 walls, not 9".
    bool IsArray(const json& value, const std::string& pointer, std::size_t most, const char* what) {
        if (!value.is_array()) {
            Fault(pointer, "must be an array");
            return false;
        }
        if (value.size() > most) {
            Fault(pointer, "at most " + std::to_string(most) + " " + what + ", not " + std::to_string(value.size()));
            return false;
        }
        return true;
    }

    std::optional<float> Number(const json& value, const std::string& pointer) {
        if (!value.is_number()) {
            Fault(pointer, "must be a number");
            return std::nullopt;
        }
        // Read as double first: a value such as 1e39 fits a double but not a float, and narrowing
        // it before the range test would be undefined.
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
            Fault(pointer, "must be a finite number");
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

    // A null value stands for a field that Required has already reported, so it yields nothing
    // without a second fault.
    std::optional<glm::vec3> Vector3(const json* value, const std::string& pointer) {
        if (!value) return std::nullopt;
        if (!value->is_array() || value->size() != 3) {
            Fault(pointer, "must be an array of 3 numbers");
            return std::nullopt;
        }
        // All three components are read before any is tested, so [1, "a", "b"] reports both index
        // 1 and index 2.
        auto x = Number((*value)[0], At(pointer, 0));
        auto y = Number((*value)[1], At(pointer, 1));
        auto z = Number((*value)[2], At(pointer, 2));
        if (!x || !y || !z) return std::nullopt;
        return glm::vec3(*x, *y, *z);
    }

    // A Vector3 whose components are all above 0. Zero is refused as well as negative numbers, and
    // each bad axis gets its own fault.
    std::optional<glm::vec3> Size(const json* value, const std::string& pointer) {
        auto s = Vector3(value, pointer);
        if (!s) return std::nullopt;
        bool ok = true;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!((*s)[static_cast<int>(i)] > 0.0f)) {
                Fault(At(pointer, i), "size must be above 0");
                ok = false;
            }
        }
        return ok ? s : std::nullopt;
    }

    // A missing rotY means 0 degrees; an empty result means that the field was there but was no
    // usable number.
    std::optional<float> RotY(const json& object, const std::string& pointer) {
        auto it = object.find("rotY");
        return it == object.end() ? std::optional<float>(0.0f) : Number(*it, At(pointer, "rotY"));
    }

    // A missing key gives an empty string, not an empty optional, so a caller that must tell
    // missing from empty has to look for the key itself, as the brick id does.
    std::optional<std::string> Text(const json& object, const std::string& pointer, const char* key,
                                    std::size_t most) {
        auto it = object.find(key);
        if (it == object.end()) return std::string();
        if (!it->is_string()) {
            Fault(At(pointer, key), "must be a string");
            return std::nullopt;
        }
        if (it->get<std::string>().size() > most) {
            Fault(At(pointer, key), "at most " + std::to_string(most) + " characters");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

private:
    std::vector<LevelFault>& faults_;
};

// Takes full size and degrees, as level files give them, and makes half extents and a turn about
// the vertical axis. The shrink comes off every side: size (2, 1, 1) with shrink 0.001 gives half
// extents (0.999, 0.499, 0.499).
engine::OrientedBox BoxOf(const glm::vec3& pos, const glm::vec3& size, float rotY, float shrink = 0.0f) {
    return engine::OrientedBox(pos, size / 2.0f - glm::vec3(shrink),
                               glm::angleAxis(glm::radians(rotY), glm::vec3(0, 1, 0)));
}

// Within the board: x and z across, from the ground up to its top.
bool OnBoard(const engine::OrientedBox& box) {
    // The world bounds take the turn into account: a 2 by 1 brick at 90 degrees spans 1 in x and 2
    // in z. The small allowance keeps rounding in that turn from refusing a brick flush with the
    // edge.
    const engine::Bounds b = box.bounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    constexpr float e = 1e-3f;
    return lo.x >= kBoardMinX - e && hi.x <= kBoardMaxX + e && lo.z >= kBoardMinZ - e && hi.z <= kBoardMaxZ + e &&
           lo.y >= -e && hi.y <= kBoardTop + e;
}

// Formats with %g to keep whole limits short in messages: -6.0 becomes "-6".
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Vec(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

// Where the bricks and walls lie: on the board, inside nothing else, each brick on the ground or on a top face.
void CheckPlaces(const LevelData& level, const std::vector<std::string>& brickAt,
                 const std::vector<std::string>& wallAt, Checker& check) {
    constexpr float kHair = 1e-3f;  // touching is not overlapping
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const auto& w = level.walls[i];
        if (!OnBoard(BoxOf(w.pos, w.size, w.rotY))) {
            check.Fault(wallAt[i], "wall lies outside the board (x -5..5, z -3..5, 0..3 high)");
        }
    }
    for (std::size_t i = 0; i < level.bricks.size(); ++i) {
        const auto& a = level.bricks[i];
        if (!OnBoard(BoxOf(a.pos, a.size, a.rotY))) {
            check.Fault(brickAt[i], "brick lies outside the board (x -5..5, z -3..5, 0..3 high)");
            // A brick off the board gets just this fault; its overlap with earlier bricks and its
            // support are not looked at.
            continue;
        }
        const auto box = BoxOf(a.pos, a.size, a.rotY, kHair);
        // Comparing only with earlier bricks reports each overlapping pair once, on the later
        // brick of the two.
        for (std::size_t j = 0; j < i; ++j) {
            const auto& b = level.bricks[j];
            if (engine::BoxIntersection::Overlap(box, BoxOf(b.pos, b.size, b.rotY, kHair))) {
                check.Fault(brickAt[i], "brick overlaps brick \"" + b.id + "\"");
            }
        }
        for (std::size_t j = 0; j < level.walls.size(); ++j) {
            const auto& w = level.walls[j];
            if (engine::BoxIntersection::Overlap(box, BoxOf(w.pos, w.size, w.rotY, kHair))) {
                check.Fault(brickAt[i], "brick overlaps the wall at " + wallAt[j]);
            }
        }
        const float bottom = a.pos.y - a.size.y / 2;
        // The brick stands on the ground and needs no other support. OnBoard has already ruled out
        // a bottom more than a hair below 0.
        if (bottom < 1e-4f) continue;
        // The box is lowered by 0.01 to reach into whatever it rests on. Two shrunken boxes that
        // touch are 0.002 apart, so after the drop they overlap by about 0.008, while bricks that
        // are merely side by side stay apart.
        const auto below = BoxOf(a.pos - glm::vec3(0, 0.01f, 0), a.size, a.rotY, kHair);
        auto restsOn = [&](const glm::vec3& pos, const glm::vec3& size, float rotY) {
            // The top must be level with the brick's bottom to within 0.0001, and the two must
            // share some area seen from above. Height alone would accept a brick at the other end
            // of the board, and overlap alone a top that is slightly too low.
            return std::abs(pos.y + size.y / 2 - bottom) < 1e-4f &&
                   engine::BoxIntersection::Overlap(below, BoxOf(pos, size, rotY, kHair));
        };
        const bool resting =
            std::any_of(level.bricks.begin(), level.bricks.end(), [&](const auto& b) { return restsOn(b.pos, b.size, b.rotY); }) ||
            std::any_of(level.walls.begin(), level.walls.end(), [&](const auto& w) { return restsOn(w.pos, w.size, w.rotY); });
        if (!resting) check.Fault(brickAt[i], "brick floats: nothing under it at " + Vec(a.pos));
    }
}

// A removability cast whose answer hangs on a hair: it meets a box, or misses it, by less than kCastMargin. Such a
// brick's freedom could change with the rounding of the machine that plays it (a fused multiply-add), and on
// screen a gap that thin cannot be told from a touch, so such a level is refused. The gap is measured by
// growing (for a miss) or shrinking (for a hit) the swept box all round until the answer turns.
constexpr float kCastMargin = 0.01f;

// One direction in which a brick is tested, with the word that names it in the fault message.
struct CastSide {
    glm::vec3 direction;
    const char* name;
    bool walls;  // whether walls block this cast
};
// Directions come from BrickRemovability, so the level check tests along the same vectors; the
// names must stay in step with the order of kSides. Only the upward cast passes over walls.
constexpr CastSide kCastSides[] = {{BrickRemovability::kUp, "up", false},
                                   {BrickRemovability::kSides[0], "back", true},
                                   {BrickRemovability::kSides[1], "right", true},
                                   {BrickRemovability::kSides[2], "left", true},
                                   {BrickRemovability::kSides[3], "forward", true}};

// Sweeps the box, grown on all sides by grow or shrunk when it is negative, and tells whether it
// meets the other box within the cast's reach. Half extents stop at 0, since shrinking a thin box
// could otherwise turn them negative. The contact itself is not used.
bool CastMeets(engine::OrientedBox box, float grow, const glm::vec3& direction, const engine::OrientedBox& other) {
    box.halfExtents = glm::max(box.halfExtents + glm::vec3(grow), glm::vec3(0.0f));
    engine::SweepContact contact;
    return engine::BoxIntersection::Sweep(box, direction, BrickRemovability::kCastReach, other, contact);
}

// How far the cast is from the other answer, when that is under kCastMargin.
std::optional<float> CastGap(const engine::OrientedBox& test, const glm::vec3& direction,
                             const engine::OrientedBox& other) {
    const bool meets = CastMeets(test, 0.0f, direction, other);
    const float towards = meets ? -1.0f : 1.0f;
    // If the answer is the same at the full margin, the cast is clear enough and the search is
    // skipped.
    if (CastMeets(test, towards * kCastMargin, direction, other) == meets) return std::nullopt;
    float lo = 0.0f, hi = kCastMargin;  // the answer holds at lo and has turned at hi
    // Halves the interval 24 times, which narrows 0.01 to less than a billionth. For a miss that
    // turns into a hit once the box grows by 0.003, the first midpoint 0.005 has turned and
    // becomes hi, the next, 0.0025, has not and becomes lo, and so on towards 0.003.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (CastMeets(test, towards * mid, direction, other) == meets ? lo : hi) = mid;
    }
    return hi;
}

// Two significant digits are enough for a message: 0.00312 is shown as "0.0031".
std::string Gap(float gap) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", static_cast<double>(gap));
    return text;
}

// Tries each brick's five casts against the other boxes one at a time and reports a fault for each
// neighbour whose answer is too close. Work grows with the square of the brick count, so the cheap
// bounds test in close comes before any sweep.
void CheckCastMargins(const LevelData& level, const std::vector<std::string>& brickAt,
                      const std::vector<std::string>& wallAt, Checker& check) {
    std::vector<engine::OrientedBox> bricks, walls;
    for (const auto& b : level.bricks) bricks.push_back(BoxOf(b.pos, b.size, b.rotY));
    for (const auto& w : level.walls) walls.push_back(BoxOf(w.pos, w.size, w.rotY));
    // Nothing further than this from a brick can come near its casts.
    const float near = BrickRemovability::kCastReach + 2 * kCastMargin;
    auto close = [&](const engine::Bounds& a, const engine::Bounds& b) {
        // On each axis one of the two differences is the space between the bounds, and both are
        // negative where they overlap. Being further apart than near on a single axis is enough to
        // rule the pair out.
        const glm::vec3 gap = glm::max(a.min() - b.max(), b.min() - a.max());
        return gap.x <= near && gap.y <= near && gap.z <= near;
    };
    for (std::size_t i = 0; i < level.bricks.size(); ++i) {
        const auto& b = level.bricks[i];
        const Torvin::Base::Box world(b.pos, b.size * 0.5f, glm::angleAxis(glm::radians(b.rotY), glm::vec3(0, 1, 0)));
        // The swept box is taken from BrickRemovability instead of being worked out here, so that
        // the margin is measured on the box defined there and follows any change to it.
        const Torvin::Base::Box t = BrickRemovability::TestBox(world);
        const engine::OrientedBox test(t.center, t.halfExtents, t.rotation);
        const engine::Bounds own = bricks[i].bounds();
        auto report = [&](const CastSide& side, const engine::OrientedBox& other, const std::string& what) {
            if (!close(own, other.bounds())) return;
            if (auto gap = CastGap(test, side.direction, other)) {
                // Asked again only for the wording, since CastGap gives the distance but not which
                // side of the edge the cast is on.
                const bool meets = CastMeets(test, 0.0f, side.direction, other);
                check.Fault(brickAt[i], std::string("knife edge: the brick's ") + side.name + " cast " +
                                            (meets ? "meets " : "misses ") + what + " by " + Gap(*gap) +
                                            " (keep it at least 0.01 clear or 0.01 into it)");
            }
        };
        for (const CastSide& side : kCastSides) {
            for (std::size_t j = 0; j < bricks.size(); ++j) {
                if (j != i) report(side, bricks[j], "brick \"" + level.bricks[j].id + "\"");
            }
            if (!side.walls) continue;
            for (std::size_t j = 0; j < walls.size(); ++j) report(side, walls[j], "the wall at " + wallAt[j]);
        }
    }
}

// Reads the whole document and keeps going after faults, so the level it returns may hold default
// values in place of bad ones; CheckLevel throws it away if any fault was recorded. The faults
// argument must be the vector that check writes to, as its growth decides which later tests run.
std::optional<LevelData> Check(const json& root, const std::string& file, Checker& check,
                               const std::vector<LevelFault>& faults) {
    LevelData level;
    level.file = file;
    if (!check.IsObject(root, "")) return std::nullopt;
    check.OnlyKeys(root, "", {"name", "bricks", "walls", "lanes", "buyLorries"});
    if (auto name = check.Text(root, "", "name", 100)) level.name = *name;

    // The JSON Pointers of the stored bricks and walls, index for index with level.bricks and
    // level.walls. They are filled in the same steps, and the geometry checks rely on that to name
    // the right entry.
    std::vector<std::string> brickAt, wallAt;
    // Faults found so far concern the top-level keys or the name and do not stop the geometry
    // checks. Of the later ones, only those under /bricks or /walls do: a bad price still lets
    // overlaps be reported in the same go.
    const std::size_t before = faults.size();
    if (const json* bricks = check.Required(root, "", "bricks");
        bricks && check.IsArray(*bricks, "/bricks", kMaxBricks, "bricks")) {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < bricks->size(); ++i) {
            const std::string at = At("/bricks", i);
            const json& b = (*bricks)[i];
            if (!check.IsObject(b, at)) continue;
            check.OnlyKeys(b, at, {"id", "color", "size", "pos", "rotY"});
            LevelData::Brick brick;
            // A brick without an id is named by its index. Such a name can clash with a given one:
            // if brick 0 has the id "1" and brick 1 has none, the fault is a duplicate at
            // /bricks/1/id.
            brick.id = std::to_string(i);
            // Text returns an empty string for a missing id, so without the contains test the
            // index name would be overwritten.
            if (auto id = check.Text(b, at, "id", 40); id && b.contains("id")) brick.id = *id;
            if (!ids.insert(brick.id).second) check.Fault(At(at, "id"), "duplicate id \"" + brick.id + "\"");
            if (const json* color = check.Required(b, at, "color")) {
                if (!color->is_string()) {
                    check.Fault(At(at, "color"), "must be a string");
                } else if (auto parsed = ParseLevelColor(color->get<std::string>())) {
                    brick.color = *parsed;
                } else {
                    std::string names;
                    for (const auto& n : LevelColorNames()) names += (names.empty() ? "" : ", ") + n;
                    check.Fault(At(at, "color"), "unknown colour \"" + engine::Excerpt(color->get<std::string>()) + "\" (one of " +
                                                     names + ", or #RRGGBB)");
                }
            }
            // Required is called only when the key is absent, to record the fault, and its null
            // passes through Size without another. The contains test must come first, because
            // operator[] on a const json object needs the key to exist.
            auto size = check.Size(b.contains("size") ? &b["size"] : check.Required(b, at, "size"), At(at, "size"));
            auto pos = check.Vector3(b.contains("pos") ? &b["pos"] : check.Required(b, at, "pos"), At(at, "pos"));
            auto rot = check.RotY(b, at);
            if (size) brick.size = *size;
            if (pos) brick.pos = *pos;
            if (rot) brick.rotY = *rot;
            // Stored even when a field was bad, with the default left in place; the recorded fault
            // keeps such a brick out of the geometry checks and the level out of the result.
            level.bricks.push_back(brick);
            brickAt.push_back(at);
        }
    }

    // Walls are optional: without the key the level has none, and no fault is recorded.
    if (auto it = root.find("walls"); it != root.end() && check.IsArray(*it, "/walls", kMaxWalls, "walls")) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string at = At("/walls", i);
            const json& w = (*it)[i];
            if (!check.IsObject(w, at)) continue;
            check.OnlyKeys(w, at, {"pos", "size", "rotY"});
            auto pos = check.Vector3(w.contains("pos") ? &w["pos"] : check.Required(w, at, "pos"), At(at, "pos"));
            auto size = check.Size(w.contains("size") ? &w["size"] : check.Required(w, at, "size"), At(at, "size"));
            auto rot = check.RotY(w, at);
            level.walls.push_back({pos.value_or(glm::vec3(0.0f)), size.value_or(glm::vec3(1.0f)), rot.value_or(0.0f)});
            wallAt.push_back(at);
        }
    }

    if (const json* lanes = check.Required(root, "", "lanes");
        lanes && check.IsArray(*lanes, "/lanes", kMaxLanes, "lanes")) {
        if (lanes->empty()) check.Fault("/lanes", "needs at least one lane");
        for (std::size_t k = 0; k < lanes->size(); ++k) {
            const std::string at = At("/lanes", k);
            const json& l = (*lanes)[k];
            LevelData::Lane lane;
            if (check.IsObject(l, at)) {
                check.OnlyKeys(l, at, {"lorries"});
                const std::string lat = At(at, "lorries");
                const json* lorries = check.Required(l, at, "lorries");
                if (lorries && check.IsArray(*lorries, lat, kMaxLorriesPerLane, "lorries")) {
                    // Only the first lane must start with a lorry; the others may have an empty
                    // list.
                    if (k == 0 && lorries->empty()) check.Fault(lat, "the first lane needs a lorry");
                    for (std::size_t j = 0; j < lorries->size(); ++j) {
                        const std::string pat = At(lat, j);
                        const json& lorry = (*lorries)[j];
                        if (!check.IsObject(lorry, pat)) continue;
                        check.OnlyKeys(lorry, pat, {"pos"});
                        auto p = check.Vector3(lorry.contains("pos") ? &lorry["pos"] : check.Required(lorry, pat, "pos"),
                                               At(pat, "pos"));
                        if (!p) continue;
                        // The height and the lane's z must match to within 0.001, while x may vary
                        // between the two limits. In the second lane, for example, z must be -9.
                        if (std::abs(p->z - LaneZ(k)) > 1e-3f || p->x < kLorryMinX || p->x > kLorryMaxX ||
                            std::abs(p->y) > 1e-3f) {
                            check.Fault(At(pat, "pos"), "lorry is off its lane (y 0, z " +
                                                            std::to_string(static_cast<int>(LaneZ(k))) + ", x -6..4)");
                        }
                        lane.lorries.push_back(*p);
                    }
                }
            }
            // Added even when its entry is faulty, so that the lane count used for the buy objects
            // below matches the file.
            level.lanes.push_back(lane);
        }
    }

    if (auto it = root.find("buyLorries"); it != root.end() && check.IsArray(*it, "/buyLorries", kMaxLanes, "buy objects")) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string at = At("/buyLorries", i);
            const json& bl = (*it)[i];
            if (!check.IsObject(bl, at)) continue;
            check.OnlyKeys(bl, at, {"pos", "price"});
            LevelData::BuyLorry buy;
            if (const json* price = check.Required(bl, at, "price")) {
                // A price written as 50.0 is refused too, because the JSON library stores it as a
                // floating-point number. The upper limit also makes the later conversion to int
                // fit.
                if (!price->is_number_integer() || price->get<long long>() < 0 || price->get<long long>() > 100000) {
                    check.Fault(At(at, "price"), "must be a whole number, 0 or more (at most 100000)");
                } else {
                    buy.price = price->get<int>();
                }
            }
            if (auto p = check.Vector3(bl.contains("pos") ? &bl["pos"] : check.Required(bl, at, "pos"), At(at, "pos"))) {
                buy.pos = *p;
                // The range spans all the lanes a level may have, not just those this one has: it
                // ends 1 beyond the last possible lane and starts at -5, 1 in front of the first.
                const float zMin = LaneZ(kMaxLanes - 1) - 1.0f, zMax = LaneZ(0) + 1.0f;
                if (p->x < kBuyMinX || p->x > kBuyMaxX || p->z < zMin || p->z > zMax || std::abs(p->y) > 1.0f) {
                    check.Fault(At(at, "pos"), "buy object lies off the lanes (x " + Number(kBuyMinX) + ".." +
                                                   Number(kBuyMaxX) + ", z " + Number(zMin) + ".." + Number(zMax) +
                                                   ", y -1..1)");
                }
            }
            // The first lane is open from the start, so n lanes leave room for n - 1 buy objects.
            // With 3 lanes, indexes 0 and 1 pass and index 2 is refused. With no lanes the test is
            // skipped, as that has its own fault.
            if (i + 1 >= level.lanes.size() && !level.lanes.empty()) {
                check.Fault(at, "no lane left for it to open: the level has " + std::to_string(level.lanes.size()) +
                                    " lane" + (level.lanes.size() == 1 ? "" : "s") + " and the first is open");
            }
            level.buyLorries.push_back(buy);
        }
    }
    // Places only mean something once every brick and wall reads whole.
    if (faults.size() == before || std::none_of(faults.begin() + static_cast<std::ptrdiff_t>(before), faults.end(),
                                                [](const LevelFault& f) {
                                                    return f.pointer.starts_with("/bricks") || f.pointer.starts_with("/walls");
                                                })) {
        const std::size_t placed = faults.size();
        CheckPlaces(level, brickAt, wallAt, check);
        // A cast's margin only means something among bricks that lie where they may.
        if (faults.size() == placed) CheckCastMargins(level, brickAt, wallAt, check);
    }
    return level;
}

// Puts all faults into one log line, for example: Level file "a.json" refused at "/lanes": needs
// at least one lane; at "/bricks/1/id": duplicate id "1". A fault of the whole file has an empty
// pointer.
std::string Refusal(const std::string& file, const std::vector<LevelFault>& faults) {
    std::string text = "Level file \"" + file + "\" refused";
    for (std::size_t i = 0; i < faults.size(); ++i) {
        text += (i == 0 ? " at \"" : "; at \"") + faults[i].pointer + "\": " + faults[i].problem;
    }
    return text;
}

// The file's text; nothing, with the problem, for a file that cannot be read or is too large to be a level.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& problem) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    // The size is tested before reading, so an oversized file is not loaded into memory. If the
    // size cannot be found out, the attempt to open the file decides.
    if (!ec && bytes > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists the level files of a folder; one that cannot be opened is logged and gives an empty list.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The schema lives beside the levels and is none of them.
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            !entry.path().filename().string().ends_with(".schema.json")) {
            files.push_back(entry.path());
        }
    }
    if (ec) engine::Log::Error("Level folder \"" + folder.string() + "\" cannot be read: " + ec.message());
    // Directory iteration has no fixed order, so the files are sorted by name. The comparison is
    // by character: "level10.json" comes before "level2.json" unless numbers are padded with
    // zeros.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

}  // namespace

// Lanes lie 3 apart, going away from the board: -6, -9, -12 for lanes 0, 1 and 2.
float LaneZ(std::size_t lane) { return -6.0f - 3.0f * static_cast<float>(lane); }

// Accepts a palette name, in exactly that spelling, or # with six hex digits in either case;
// anything else gives nothing.
std::optional<glm::vec4> ParseLevelColor(const std::string& text) {
    for (const auto& [name, color] : kPalette) {
        if (text == name) return color;
    }
    if (text.size() == 7 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        // Takes two digits per channel, starting after the #: "#FF8000" gives 255, 128 and 0, so
        // about (1, 0.502, 0). The digits were checked just before, so stoi has no reason to
        // throw.
        auto channel = [&](int i) { return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
        return glm::vec4(channel(0), channel(1), channel(2), 1.0f);
    }
    return std::nullopt;
}

std::vector<std::string> LevelColorNames() {
    std::vector<std::string> names;
    for (const auto& entry : kPalette) names.emplace_back(entry.first);
    return names;
}

// Checks the text without logging; on refusal the reasons are in faults. The vector is cleared
// first, since the result depends on its being empty at the end, and a caller may pass one that
// was used before.
std::optional<LevelData> CheckLevel(const std::string& text, const std::string& file, std::vector<LevelFault>& faults) {
    faults.clear();
    if (text.size() > kMaxFileBytes) {
        faults.push_back({"", "larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB"});
        return std::nullopt;
    }
    // Measured on the raw text, before the parser builds anything from it, so that deep nesting is
    // turned away early.
    if (engine::JsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        faults.push_back({"", "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects"});
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        faults.push_back({"", "not JSON (" + engine::Excerpt(e.what()) + ")"});
        return std::nullopt;
    }
    Checker check(faults);
    auto level = Check(root, file, check, faults);
    if (!faults.empty()) return std::nullopt;
    return level;
}

// Same check as CheckLevel, for callers that only need the level: the faults go to the log as one
// error.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file) {
    std::vector<LevelFault> faults;
    auto level = CheckLevel(text, file, faults);
    if (!level) engine::Log::Error(Refusal(file, faults));
    return level;
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path) {
    std::string problem;
    const auto text = ReadText(path, problem);
    if (!text) {
        engine::Log::Error("Level file \"" + path.filename().string() + "\" refused: " + problem);
        return std::nullopt;
    }
    return ParseLevel(*text, path.filename().string());
}

// Refused files are logged and left out, so later levels move up: if the second of three files is
// refused, the third becomes the second entry.
std::vector<LevelData> LoadLevelFolder(const std::filesystem::path& folder) {
    std::vector<LevelData> levels;
    for (const auto& f : JsonFiles(folder)) {
        if (auto level = LoadLevelFile(f)) levels.push_back(std::move(*level));
    }
    return levels;
}

// Like LoadLevelFolder, but returns the refused files with their faults instead of logging them. A
// file that could not be read gets a single fault with an empty pointer.
LevelFolder ReadLevelFolder(const std::filesystem::path& folder) {
    LevelFolder out;
    for (const auto& f : JsonFiles(folder)) {
        const std::string name = f.filename().string();
        std::vector<LevelFault> faults;
        std::string problem;
        const auto text = ReadText(f, problem);
        if (!text) {
            out.refused.push_back({name, {{"", problem}}});
        } else if (auto level = CheckLevel(*text, name, faults)) {
            out.levels.push_back(std::move(*level));
        } else {
            out.refused.push_back({name, faults});
        }
    }
    return out;
}

// Writes the layout by hand, one brick or wall per line, and uses the JSON library only for the
// values and their escaping. What equals the reader's default is left out: a rotY of 0, no walls,
// no buy objects.
std::string LevelFileText(const LevelData& level) {
    auto number = [](float v) {
        // The shortest text that reads back as the same float.
        char text[32];
        // Nine significant digits are enough for any float, and fewer are tried first: 2.05 comes
        // out as "2" with one or two digits, which reads back differently, and stops at "2.05"
        // with three.
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
            if (std::strtof(text, nullptr) == v) break;
        }
        // Parsed from the short text, because a float given to the library directly would be
        // widened to double and 0.1 printed as 0.10000000149011612.
        return json::parse(text);
    };
    auto vec = [&](const glm::vec3& v) { return json::array({number(v.x), number(v.y), number(v.z)}); };
    auto colour = [](const glm::vec4& c) {
        for (const auto& [name, value] : kPalette) {
            if (value == c) return std::string(name);
        }
        char text[8];
        // Eight bits per channel bring back a colour that was read from #RRGGBB, while one that
        // lies between two steps is rounded. Channels must be within 0 to 1, so that each takes
        // two digits and the text fits the buffer. Alpha is not written.
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                      static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        return std::string(text);
    };
    std::string out = "{ \"name\": " + json(level.name).dump() + ",\n  \"bricks\": [\n";
    for (std::size_t i = 0; i < level.bricks.size(); ++i) {
        const auto& b = level.bricks[i];
        json j = {{"id", b.id}, {"color", colour(b.color)}, {"size", vec(b.size)}, {"pos", vec(b.pos)}};
        // The pieces are put together one by one because the library's objects sort their keys by
        // name, which would put color before id.
        std::string line = "    { \"id\": " + j["id"].dump() + ", \"color\": " + j["color"].dump() +
                           ", \"size\": " + j["size"].dump() + ", \"pos\": " + j["pos"].dump();
        if (b.rotY != 0.0f) line += ", \"rotY\": " + number(b.rotY).dump();
        out += line + " }" + (i + 1 < level.bricks.size() ? ",\n" : "\n");
    }
    out += "  ]";
    if (!level.walls.empty()) {
        out += ",\n  \"walls\": [\n";
        for (std::size_t i = 0; i < level.walls.size(); ++i) {
            const auto& w = level.walls[i];
            std::string line = "    { \"pos\": " + vec(w.pos).dump() + ", \"size\": " + vec(w.size).dump();
            if (w.rotY != 0.0f) line += ", \"rotY\": " + number(w.rotY).dump();
            out += line + " }" + (i + 1 < level.walls.size() ? ",\n" : "\n");
        }
        out += "  ]";
    }
    out += ",\n  \"lanes\": [";
    for (std::size_t k = 0; k < level.lanes.size(); ++k) {
        json lorries = json::array();
        for (const auto& p : level.lanes[k].lorries) lorries.push_back({{"pos", vec(p)}});
        // Unlike walls, lanes are written even when there are none, since the reader requires the
        // key.
        out += std::string(k ? ", " : " ") + "{ \"lorries\": " + lorries.dump() + " }";
    }
    out += " ]";
    if (!level.buyLorries.empty()) {
        json buys = json::array();
        for (const auto& b : level.buyLorries) buys.push_back({{"pos", vec(b.pos)}, {"price", b.price}});
        out += ",\n  \"buyLorries\": " + buys.dump();
    }
    return out + "\n}\n";
}

}  // namespace content
