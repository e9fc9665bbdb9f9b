#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::uint64_t kEmptySlot = std::numeric_limits<std::uint64_t>::max();
// Cell coordinates are clamped to this range; far-away entries share the border cells, which costs time
// but never misses anything.
constexpr int kCoordinateLimit = (1 << 18) - 1;

std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

}  // namespace

SpatialGrid::SpatialGrid(float cellSize) { Clear(cellSize); }

void SpatialGrid::Clear(float cellSize) {
    cellSize_ = cellSize;
    for (int level = 0; level < kLevels; ++level) inverseSize_[level] = 1.0f / std::ldexp(cellSize, level);
    levelPopulation_.fill(0);
    entries_.clear();
    oversized_.clear();
    cells_.clear();
    slotKeys_.assign(1024, kEmptySlot);
    slotCells_.assign(1024, 0);
}

int SpatialGrid::LevelFor(const glm::vec3& min, const glm::vec3& max) const {
    const glm::vec3 size = max - min;
    const float largest = std::max({size.x, size.y, size.z});
    int level = 0;
    while (level < kLevels - 1 && largest * inverseSize_[level] > 1.0f) ++level;
    return level;
}

glm::ivec3 SpatialGrid::CellOf(const glm::vec3& p, int level) const {
    glm::ivec3 out;
    for (int i = 0; i < 3; ++i) {
        const float c = std::floor(p[i] * inverseSize_[level]);
        // NaN and infinities land on the border too.
        out[i] = !(c > -kCoordinateLimit) ? -kCoordinateLimit
                 : !(c < kCoordinateLimit) ? kCoordinateLimit
                                           : static_cast<int>(c);
    }
    return out;
}

std::uint64_t SpatialGrid::Key(int level, int x, int y, int z) {
    constexpr std::uint64_t mask = (1u << 19) - 1;
    return static_cast<std::uint64_t>(level) << 57 | (static_cast<std::uint64_t>(x) & mask) << 38 |
           (static_cast<std::uint64_t>(y) & mask) << 19 | (static_cast<std::uint64_t>(z) & mask);
}

const std::vector<SpatialGrid::Member>* SpatialGrid::FindCell(std::uint64_t key) const {
    const std::size_t mask = slotKeys_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (slotKeys_[i] == key) return &cells_[slotCells_[i]];
        if (slotKeys_[i] == kEmptySlot) return nullptr;
    }
}

std::vector<SpatialGrid::Member>& SpatialGrid::CellAt(std::uint64_t key) {
    if ((cells_.size() + 1) * 2 > slotKeys_.size()) Rehash(slotKeys_.size() * 2);
    const std::size_t mask = slotKeys_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (slotKeys_[i] == key) return cells_[slotCells_[i]];
        if (slotKeys_[i] == kEmptySlot) {
            slotKeys_[i] = key;
            slotCells_[i] = static_cast<std::uint32_t>(cells_.size());
            return cells_.emplace_back();
        }
    }
}

void SpatialGrid::Rehash(std::size_t capacity) {
    std::vector<std::uint64_t> keys(capacity, kEmptySlot);
    std::vector<std::uint32_t> cells(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t s = 0; s < slotKeys_.size(); ++s) {
        if (slotKeys_[s] == kEmptySlot) continue;
        std::size_t i = Mix(slotKeys_[s]) & mask;
        while (keys[i] != kEmptySlot) i = (i + 1) & mask;
        keys[i] = slotKeys_[s];
        cells[i] = slotCells_[s];
    }
    slotKeys_ = std::move(keys);
    slotCells_ = std::move(cells);
}

template <class F>
void SpatialGrid::ForEachListOf(const Entry& e, F&& f) {
    if (e.level == kOversized) {
        f(oversized_);
        return;
    }
    for (int x = e.lo.x; x <= e.hi.x; ++x) {
        for (int y = e.lo.y; y <= e.hi.y; ++y) {
            for (int z = e.lo.z; z <= e.hi.z; ++z) f(CellAt(Key(e.level, x, y, z)));
        }
    }
}

void SpatialGrid::AddToCells(std::uint32_t id, const Entry& e) {
    const Member member{id, e.min, e.max};
    ForEachListOf(e, [&](std::vector<Member>& list) { list.push_back(member); });
}

void SpatialGrid::RemoveFromCells(std::uint32_t id, const Entry& e) {
    ForEachListOf(e, [id](std::vector<Member>& list) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Member& m) { return m.id == id; });
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    });
}

void SpatialGrid::RefreshBounds(std::uint32_t id, const Entry& e) {
    ForEachListOf(e, [&](std::vector<Member>& list) {
        for (Member& m : list) {
            if (m.id != id) continue;
            m.min = e.min;
            m.max = e.max;
        }
    });
}

void SpatialGrid::Insert(std::uint32_t id, const glm::vec3& min, const glm::vec3& max) {
    if (id >= entries_.size()) entries_.resize(id + 1);
    Entry& e = entries_[id];
    if (e.present) Remove(id);
    e.present = true;
    e.min = min;
    e.max = max;
    e.level = LevelFor(min, max);
    e.lo = CellOf(min, e.level);
    e.hi = CellOf(max, e.level);
    const glm::ivec3 span = e.hi - e.lo;
    const bool finite = std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) &&
                        std::isfinite(max.x) && std::isfinite(max.y) && std::isfinite(max.z);
    if (!finite || span.x > 1 || span.y > 1 || span.z > 1) {
        e.level = kOversized;
    } else {
        ++levelPopulation_[e.level];
    }
    AddToCells(id, e);
}

void SpatialGrid::Update(std::uint32_t id, const glm::vec3& min, const glm::vec3& max) {
    if (id >= entries_.size() || !entries_[id].present) {
        Insert(id, min, max);
        return;
    }
    Entry& e = entries_[id];
    const int level = LevelFor(min, max);
    if (e.level != kOversized && level == e.level && CellOf(min, level) == e.lo && CellOf(max, level) == e.hi) {
        e.min = min;
        e.max = max;
        RefreshBounds(id, e);
        return;
    }
    Remove(id);
    Insert(id, min, max);
}

void SpatialGrid::Remove(std::uint32_t id) {
    if (id >= entries_.size() || !entries_[id].present) return;
    Entry& e = entries_[id];
    RemoveFromCells(id, e);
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
        total += static_cast<std::uint64_t>(span.x) * static_cast<std::uint64_t>(span.y) *
                 static_cast<std::uint64_t>(span.z);
        if (total >= kHuge) return kHuge;
    }
    return total;
}

}  // namespace engine
