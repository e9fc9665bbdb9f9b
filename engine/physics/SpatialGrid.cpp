/*
 * Files each entry's box under the grid level that suits its size and keeps the cells in step as
 * boxes come, move and go. Insert works out the level and corner cells and stores them in
 * entries_; Remove walks the same cells from that record, so level and corners must not change
 * while the entry is filed. Update rewrites bounds in place when both stay the same, and otherwise
 * removes and inserts. Cells are reached through a hash table whose slots index into cells_.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
SpatialGrid::SpatialGrid(float cellSize) { Clear(cellSize); }

void SpatialGrid::Clear(float cellSize) {
    cellSize_ = cellSize;
    // Each level's cells are twice as wide as the last: a cell size of 1 gives 8 at level 3,
    // stored as 0.125.
    for (int level = 0; level < kLevels; ++level) inverseSize_[level] = 1.0f / std::ldexp(cellSize, level);
    levelPopulation_.fill(0);
    levelGroups_.fill(0);
    entries_.clear();
    oversized_.clear();
    cells_.clear();
    // The slot count must stay a power of two, as probing masks the hash. No real key equals
    // kEmptySlot, since levels below 24 leave the top bits clear.
    slotKeys_.assign(1024, grid_detail::kEmptySlot);
    slotCells_.assign(1024, 0);
}

// Goes up until the longest side fits one cell: with cells of 1, a side of 3 gives 3, 1.5, then
// 0.75, so level 2. The top level takes whatever is left, even if too big.
int SpatialGrid::LevelFor(const glm::vec3& min, const glm::vec3& max) const {
    const glm::vec3 size = max - min;
    const float largest = std::max({size.x, size.y, size.z});
    int level = 0;
    while (level < kLevels - 1 && largest * inverseSize_[level] > 1.0f) ++level;
    return level;
}

// The reference holds only until the next call, which may grow cells_.
SpatialGrid::Cell& SpatialGrid::CellAt(std::uint64_t key) {
    // Keeps the table at most half full, so a probe for a missing key meets an empty slot and
    // ends.
    if ((cells_.size() + 1) * 2 > slotKeys_.size()) Rehash(slotKeys_.size() * 2);
    const std::size_t mask = slotKeys_.size() - 1;
    for (std::size_t i = grid_detail::Mix(key) & mask;; i = (i + 1) & mask) {
        if (slotKeys_[i] == key) return cells_[slotCells_[i]];
        if (slotKeys_[i] == grid_detail::kEmptySlot) {
            slotKeys_[i] = key;
            slotCells_[i] = static_cast<std::uint32_t>(cells_.size());
            return cells_.emplace_back();
        }
    }
}

// Only the slots move; cells_ and the indexes into it stay as they are.
void SpatialGrid::Rehash(std::size_t capacity) {
    std::vector<std::uint64_t> keys(capacity, grid_detail::kEmptySlot);
    std::vector<std::uint32_t> cells(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t s = 0; s < slotKeys_.size(); ++s) {
        if (slotKeys_[s] == grid_detail::kEmptySlot) continue;
        std::size_t i = grid_detail::Mix(slotKeys_[s]) & mask;
        while (keys[i] != grid_detail::kEmptySlot) i = (i + 1) & mask;
        keys[i] = slotKeys_[s];
        cells[i] = slotCells_[s];
    }
    slotKeys_ = std::move(keys);
    slotCells_ = std::move(cells);
}

void SpatialGrid::SetLane(Block& b, int lane, std::uint32_t id, const Entry& e, std::int32_t first) {
    b.minX[lane] = e.min.x;
    b.minY[lane] = e.min.y;
    b.minZ[lane] = e.min.z;
    b.maxX[lane] = e.max.x;
    b.maxY[lane] = e.max.y;
    b.maxZ[lane] = e.max.z;
    b.groups[lane] = static_cast<std::int32_t>(e.groups);
    b.first[lane] = first;
    b.id[lane] = id;
}

// Inverted bounds fail an ordinary region, and zero groups rule the lane out even for an infinite
// one. Id 0 can be a real entry, so searches by id stop at cell.size.
void SpatialGrid::ClearLane(Block& b, int lane) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b.minX[lane] = b.minY[lane] = b.minZ[lane] = inf;
    b.maxX[lane] = b.maxY[lane] = b.maxZ[lane] = -inf;
    b.groups[lane] = 0;
    b.first[lane] = 0;
    b.id[lane] = 0;
}

void SpatialGrid::CopyLane(Block& to, int toLane, const Block& from, int fromLane) {
    to.minX[toLane] = from.minX[fromLane];
    to.minY[toLane] = from.minY[fromLane];
    to.minZ[toLane] = from.minZ[fromLane];
    to.maxX[toLane] = from.maxX[fromLane];
    to.maxY[toLane] = from.maxY[fromLane];
    to.maxZ[toLane] = from.maxZ[fromLane];
    to.groups[toLane] = from.groups[fromLane];
    to.first[toLane] = from.first[fromLane];
    to.id[toLane] = from.id[fromLane];
}

template <class F>
void SpatialGrid::ForEachCellOf(const Entry& e, F&& f) {
    for (int x = e.lo.x; x <= e.hi.x; ++x) {
        for (int y = e.lo.y; y <= e.hi.y; ++y) {
            for (int z = e.lo.z; z <= e.hi.z; ++z) {
                // For an entry in cells 0..1 on x and y and 0 on z, cell (1,0,0) gives 0 | 2 | 4 =
                // 6.
                const std::int32_t first = (x == e.lo.x) | (y == e.lo.y) << 1 | (z == e.lo.z) << 2;
                f(CellAt(Key(e.level, x, y, z)), first);
            }
        }
    }
}

void SpatialGrid::AddToCells(std::uint32_t id, const Entry& e) {
    if (e.level == kOversized) {
        oversized_.push_back({id, e.groups, e.min, e.max});
        return;
    }
    ForEachCellOf(e, [&](Cell& cell, std::int32_t first) {
        const int lane = static_cast<int>(cell.size % 4);
        // Lane 0 means the last block is full or there is none. The new block's unused lanes must
        // be cleared, as queries test all four.
        if (lane == 0) {
            Block& fresh = cell.blocks.emplace_back();
            for (int i = 0; i < 4; ++i) ClearLane(fresh, i);
        }
        SetLane(cell.blocks[cell.size / 4], lane, id, e, first);
        ++cell.size;
    });
}

void SpatialGrid::RemoveFromCells(std::uint32_t id, const Entry& e) {
    if (e.level == kOversized) {
        auto it = std::find_if(oversized_.begin(), oversized_.end(), [id](const Member& m) { return m.id == id; });
        if (it != oversized_.end()) {
            *it = oversized_.back();
            oversized_.pop_back();
        }
        return;
    }
    ForEachCellOf(e, [id](Cell& cell, std::int32_t) {
        for (std::uint32_t i = 0; i < cell.size; ++i) {
            Block& b = cell.blocks[i / 4];
            if (b.id[i % 4] != id) continue;
            // The last member fills the hole.
            const std::uint32_t last = cell.size - 1;
            // With 5 members and a hole at 1, member 4 moves from block 1 lane 0 to block 0 lane
            // 1, and the emptied block 1 is dropped.
            Block& lastBlock = cell.blocks[last / 4];
            CopyLane(b, static_cast<int>(i % 4), lastBlock, static_cast<int>(last % 4));
            ClearLane(lastBlock, static_cast<int>(last % 4));
            cell.size = last;
            if (last % 4 == 0) cell.blocks.pop_back();
            // Ends the search in this cell only; the walk goes on to the entry's next cell.
            return;
        }
    });
}

void SpatialGrid::Refresh(std::uint32_t id, const Entry& e) {
    ForEachCellOf(e, [&](Cell& cell, std::int32_t first) {
        for (std::uint32_t i = 0; i < cell.size; ++i) {
            Block& b = cell.blocks[i / 4];
            if (b.id[i % 4] == id) SetLane(b, static_cast<int>(i % 4), id, e, first);
        }
    });
}

void SpatialGrid::Insert(std::uint32_t id, const glm::vec3& min, const glm::vec3& max, std::uint32_t groups) {
    if (id >= entries_.size()) entries_.resize(id + 1);
    Entry& e = entries_[id];
    // Must come before the fields below change, since Remove finds the old cells by them.
    if (e.present) Remove(id);
    e.present = true;
    e.min = min;
    e.max = max;
    e.groups = groups;
    e.level = LevelFor(min, max);
    e.lo = CellOf(min, e.level);
    e.hi = CellOf(max, e.level);
    const glm::ivec3 span = e.hi - e.lo;
    const bool finite = std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) &&
                        std::isfinite(max.x) && std::isfinite(max.y) && std::isfinite(max.z);
    // A span above 1 would break the limit of 8 cells, as a box too big for the top level does.
    if (!finite || span.x > 1 || span.y > 1 || span.z > 1) {
        e.level = kOversized;
    } else {
        ++levelPopulation_[e.level];
        levelGroups_[e.level] |= groups;
    }
    AddToCells(id, e);
}

void SpatialGrid::Update(std::uint32_t id, const glm::vec3& min, const glm::vec3& max, std::uint32_t groups) {
    if (id >= entries_.size() || !entries_[id].present) {
        Insert(id, min, max, groups);
        return;
    }
    Entry& e = entries_[id];
    const int level = LevelFor(min, max);
    // Oversized entries don't take this path: their bounds live in oversized_, which Refresh does
    // not touch.
    if (e.level != kOversized && level == e.level && CellOf(min, level) == e.lo && CellOf(max, level) == e.hi) {
        e.min = min;
        e.max = max;
        e.groups = groups;
        levelGroups_[e.level] |= groups;
        Refresh(id, e);
        return;
    }
    Remove(id);
    Insert(id, min, max, groups);
}

void SpatialGrid::Remove(std::uint32_t id) {
    if (id >= entries_.size() || !entries_[id].present) return;
    Entry& e = entries_[id];
    RemoveFromCells(id, e);
    // levelGroups_ keeps its bits, since other entries may share them; at worst a query searches
    // the level in vain.
    if (e.level != kOversized) --levelPopulation_[e.level];
    e.present = false;
}

std::uint64_t SpatialGrid::CellsToVisit(const glm::vec3& min, const glm::vec3& max) const {
    constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max() / 4;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(min[i]) || !std::isfinite(max[i])) return kHuge;
    }
    std::uint64_t total = 0;
    for (int level = 0; level < kLevels; ++level) {
        if (levelPopulation_[level] == 0) continue;
        const glm::ivec3 span = CellOf(max, level) - CellOf(min, level) + 1;
        // Cells without entries count too, as a query still looks them up. With cells of 1 and
        // levels 0 and 1 in use, a region of 0..2.5 on each axis gives 27 + 8 = 35.
        total += static_cast<std::uint64_t>(span.x) * static_cast<std::uint64_t>(span.y) *
                 static_cast<std::uint64_t>(span.z);
        if (total >= kHuge) return kHuge;
    }
    return total;
}

}  // namespace engine
