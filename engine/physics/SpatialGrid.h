#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A hierarchy of uniform grids over world space, hashed so that only occupied cells cost memory. Each entry
// goes to the level whose cells are at least as large as the entry, so it sits in at most 8 cells however big
// it is; one too big even for the top level (or without finite bounds) sits in no cell but on a short list
// that every query visits. A query looks at that list and at the cells its region meets on each occupied
// level. The cost of a query thus depends on what lies near it, not on how many entries the world holds.
class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 1.0f);

    float cellSize() const { return cellSize_; }
    // Empties the grid; entries must be inserted again.
    void Clear(float cellSize);

    // `groups`: the entry is seen only by queries whose groups share a bit with these.
    void Insert(std::uint32_t id, const glm::vec3& min, const glm::vec3& max, std::uint32_t groups = ~0u);
    // Cheap when the entry stays in the same cells.
    void Update(std::uint32_t id, const glm::vec3& min, const glm::vec3& max, std::uint32_t groups = ~0u);
    void Remove(std::uint32_t id);

    // How many cells a query of the region would visit, or a huge number for a region without finite size.
    std::uint64_t CellsToVisit(const glm::vec3& min, const glm::vec3& max) const;
    // Calls visit(id) once for every entry whose bounds meet the region (touching counts) and whose groups
    // share a bit with `groups`. The cells keep each entry's bounds and groups beside its id, four entries side
    // by side, so the many entries a query passes over are ruled out four at a time without a look anywhere
    // else; an entry in several of the cells is taken only in the first of them that the region meets.
    // visit returns false to stop early; then VisitRegion returns false too.
    template <class Visit>
    bool VisitRegion(const glm::vec3& min, const glm::vec3& max, std::uint32_t groups, Visit&& visit) const;

private:
    static constexpr int kLevels = 24;
    static constexpr int kOversized = -1;  // Entry::level of an entry on the oversized list
    using Lanes = float __attribute__((vector_size(16)));
    using Bits = std::int32_t __attribute__((vector_size(16)));
    // Four members of a cell. A lane past the cell's size has bounds that meet nothing and no groups.
    struct Block {
        Lanes minX, minY, minZ, maxX, maxY, maxZ;
        Bits groups;
        // Bit k: this cell is the first of the entry's cells along axis k. An entry is taken in a cell when on
        // every axis the cell is its first or the region's first: the one cell where both first meet.
        Bits first;
        std::uint32_t id[4];
    };
    struct Cell {
        std::vector<Block> blocks;
        std::uint32_t size = 0;
    };
    struct Member {
        std::uint32_t id;
        std::uint32_t groups;
        glm::vec3 min, max;
        bool Meets(const glm::vec3& lo, const glm::vec3& hi) const {
            return !(max.x < lo.x || min.x > hi.x || max.y < lo.y || min.y > hi.y || max.z < lo.z || min.z > hi.z);
        }
    };
    struct Entry {
        bool present = false;
        int level = 0;
        std::uint32_t groups = 0;
        glm::ivec3 lo{0}, hi{0};
        glm::vec3 min{0.0f}, max{0.0f};
    };

    int LevelFor(const glm::vec3& min, const glm::vec3& max) const;
    glm::ivec3 CellOf(const glm::vec3& p, int level) const;
    static std::uint64_t Key(int level, int x, int y, int z);
    // Bit i set when lane i is (all ones, as a comparison leaves it).
    static unsigned LaneBits(Bits b) {
#if defined(__SSE__)
        return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<Lanes>(b)));
#else
        return (b[0] & 1u) | (b[1] & 2u) | (b[2] & 4u) | (b[3] & 8u);
#endif
    }
    // The cell, made when missing.
    Cell& CellAt(std::uint64_t key);
    const Cell* FindCell(std::uint64_t key) const;
    static void SetLane(Block& b, int lane, std::uint32_t id, const Entry& e, std::int32_t first);
    static void ClearLane(Block& b, int lane);
    static void CopyLane(Block& to, int toLane, const Block& from, int fromLane);
    // Calls f(cell, first bits) for each cell the entry sits in; not for an oversized entry.
    template <class F>
    void ForEachCellOf(const Entry& e, F&& f);
    void AddToCells(std::uint32_t id, const Entry& e);
    void RemoveFromCells(std::uint32_t id, const Entry& e);
    // Puts the entry's new bounds and groups into every cell it sits in.
    void Refresh(std::uint32_t id, const Entry& e);
    void Rehash(std::size_t capacity);

    float cellSize_;
    std::array<float, kLevels> inverseSize_{};
    std::array<std::uint32_t, kLevels> levelPopulation_{};
    // Every group ever inserted on the level (until Clear): a query for none of them skips the level.
    std::array<std::uint32_t, kLevels> levelGroups_{};
    std::vector<Entry> entries_;
    std::vector<Member> oversized_;
    // Open addressing, linear probing; cells are never taken out, an emptied cell just stays empty.
    std::vector<std::uint64_t> slotKeys_;
    std::vector<std::uint32_t> slotCells_;
    std::vector<Cell> cells_;
};

namespace grid_detail {
constexpr std::uint64_t kEmptySlot = std::numeric_limits<std::uint64_t>::max();
// Cell coordinates are clamped to this range; far-away entries share the border cells, which costs time
// but never misses anything.
constexpr int kCoordinateLimit = (1 << 18) - 1;

inline std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}
}  // namespace grid_detail

// Every query asks these a few times per level: kept inline.
inline glm::ivec3 SpatialGrid::CellOf(const glm::vec3& p, int level) const {
    glm::ivec3 out;
    for (int i = 0; i < 3; ++i) {
        const float c = p[i] * inverseSize_[level];
        // NaN and infinities land on the border too. Within the limits, truncation and a step down for
        // negative fractions is floor, without a call into the maths library.
        constexpr float limit = grid_detail::kCoordinateLimit;
        if (!(c > -limit)) {
            out[i] = -grid_detail::kCoordinateLimit;
        } else if (!(c < limit)) {
            out[i] = grid_detail::kCoordinateLimit;
        } else {
            const int t = static_cast<int>(c);
            out[i] = t - (c < static_cast<float>(t));
        }
    }
    return out;
}

inline std::uint64_t SpatialGrid::Key(int level, int x, int y, int z) {
    constexpr std::uint64_t mask = (1u << 19) - 1;
    return static_cast<std::uint64_t>(level) << 57 | (static_cast<std::uint64_t>(x) & mask) << 38 |
           (static_cast<std::uint64_t>(y) & mask) << 19 | (static_cast<std::uint64_t>(z) & mask);
}

inline const SpatialGrid::Cell* SpatialGrid::FindCell(std::uint64_t key) const {
    const std::size_t mask = slotKeys_.size() - 1;
    for (std::size_t i = grid_detail::Mix(key) & mask;; i = (i + 1) & mask) {
        if (slotKeys_[i] == key) return &cells_[slotCells_[i]];
        if (slotKeys_[i] == grid_detail::kEmptySlot) return nullptr;
    }
}

template <class Visit>
bool SpatialGrid::VisitRegion(const glm::vec3& min, const glm::vec3& max, std::uint32_t groups, Visit&& visit) const {
    for (const Member& m : oversized_) {
        if ((m.groups & groups) != 0 && m.Meets(min, max) && !visit(m.id)) return false;
    }
    const Lanes loX = {min.x, min.x, min.x, min.x}, loY = {min.y, min.y, min.y, min.y},
                loZ = {min.z, min.z, min.z, min.z};
    const Lanes hiX = {max.x, max.x, max.x, max.x}, hiY = {max.y, max.y, max.y, max.y},
                hiZ = {max.z, max.z, max.z, max.z};
    const std::int32_t g = static_cast<std::int32_t>(groups);
    const Bits wanted = {g, g, g, g};
    const Bits none = {0, 0, 0, 0}, all = {7, 7, 7, 7};
    for (int level = 0; level < kLevels; ++level) {
        if (levelPopulation_[level] == 0 || (levelGroups_[level] & groups) == 0) continue;
        const glm::ivec3 lo = CellOf(min, level);
        const glm::ivec3 hi = CellOf(max, level);
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    const Cell* cell = FindCell(Key(level, x, y, z));
                    if (!cell) continue;
                    const std::int32_t f = (x == lo.x) | (y == lo.y) << 1 | (z == lo.z) << 2;
                    const Bits regionFirst = {f, f, f, f};
                    for (const Block& b : cell->blocks) {
                        const Bits take = (b.maxX >= loX) & (b.minX <= hiX) & (b.maxY >= loY) & (b.minY <= hiY) &
                                          (b.maxZ >= loZ) & (b.minZ <= hiZ) & ((b.groups & wanted) != none) &
                                          ((b.first | regionFirst) == all);
                        for (unsigned lanes = LaneBits(take); lanes != 0; lanes &= lanes - 1) {
                            if (!visit(b.id[__builtin_ctz(lanes)])) return false;
                        }
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace engine
