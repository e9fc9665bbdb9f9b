#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A hierarchy of uniform grids over world space, hashed so that only occupied cells cost memory. Each entry
// goes to the level whose cells are at least as large as the entry, so it sits in at most 8 cells however big
// it is; one too big even for the top level (or without finite bounds) sits in no cell but on a short list
// that every query visits. A query looks at that list and at the cells its region meets on each occupied level. The cost of a query thus depends
// on what lies near it, not on how many entries the world holds.
class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 1.0f);

    float cellSize() const { return cellSize_; }
    // Empties the grid; entries must be inserted again.
    void Clear(float cellSize);

    void Insert(std::uint32_t id, const glm::vec3& min, const glm::vec3& max);
    // Cheap when the entry stays in the same cells.
    void Update(std::uint32_t id, const glm::vec3& min, const glm::vec3& max);
    void Remove(std::uint32_t id);

    // How many cells a query of the region would visit, or a huge number for a region without finite size.
    std::uint64_t CellsToVisit(const glm::vec3& min, const glm::vec3& max) const;
    // Calls visit(id) for every entry whose cells meet the region; an entry may come more than once.
    // visit returns false to stop early; then VisitRegion returns false too.
    template <class Visit>
    bool VisitRegion(const glm::vec3& min, const glm::vec3& max, Visit&& visit) const;

private:
    static constexpr int kLevels = 24;
    static constexpr int kOversized = -1;  // Entry::level of an entry on the oversized list
    struct Entry {
        bool present = false;
        int level = 0;
        glm::ivec3 lo{0}, hi{0};
    };

    int LevelFor(const glm::vec3& min, const glm::vec3& max) const;
    glm::ivec3 CellOf(const glm::vec3& p, int level) const;
    static std::uint64_t Key(int level, int x, int y, int z);
    // The cell's member list, made when missing.
    std::vector<std::uint32_t>& CellAt(std::uint64_t key);
    const std::vector<std::uint32_t>* FindCell(std::uint64_t key) const;
    void AddToCells(std::uint32_t id, const Entry& e);
    void RemoveFromCells(std::uint32_t id, const Entry& e);
    void Rehash(std::size_t capacity);

    float cellSize_;
    std::array<float, kLevels> inverseSize_{};
    std::array<std::uint32_t, kLevels> levelPopulation_{};
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> oversized_;
    // Open addressing, linear probing; cells are never taken out, an emptied cell just stays empty.
    std::vector<std::uint64_t> slotKeys_;
    std::vector<std::uint32_t> slotCells_;
    std::vector<std::vector<std::uint32_t>> cells_;
};

template <class Visit>
bool SpatialGrid::VisitRegion(const glm::vec3& min, const glm::vec3& max, Visit&& visit) const {
    for (std::uint32_t id : oversized_) {
        if (!visit(id)) return false;
    }
    for (int level = 0; level < kLevels; ++level) {
        if (levelPopulation_[level] == 0) continue;
        const glm::ivec3 lo = CellOf(min, level);
        const glm::ivec3 hi = CellOf(max, level);
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    const std::vector<std::uint32_t>* cell = FindCell(Key(level, x, y, z));
                    if (!cell) continue;
                    for (std::uint32_t id : *cell) {
                        if (!visit(id)) return false;
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace engine
