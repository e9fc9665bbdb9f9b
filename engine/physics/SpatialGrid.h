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
    // Calls visit(id) for every entry whose bounds meet the region (touching counts); an entry may come more
    // than once. The cells keep each entry's bounds beside its id, so the many entries a query passes over
    // are ruled out without a look anywhere else. visit returns false to stop early; then VisitRegion returns
    // false too.
    template <class Visit>
    bool VisitRegion(const glm::vec3& min, const glm::vec3& max, Visit&& visit) const;

private:
    static constexpr int kLevels = 24;
    static constexpr int kOversized = -1;  // Entry::level of an entry on the oversized list
    struct Member {
        std::uint32_t id;
        glm::vec3 min, max;
        bool Meets(const glm::vec3& lo, const glm::vec3& hi) const {
            return !(max.x < lo.x || min.x > hi.x || max.y < lo.y || min.y > hi.y || max.z < lo.z || min.z > hi.z);
        }
    };
    struct Entry {
        bool present = false;
        int level = 0;
        glm::ivec3 lo{0}, hi{0};
        glm::vec3 min{0.0f}, max{0.0f};
    };

    int LevelFor(const glm::vec3& min, const glm::vec3& max) const;
    glm::ivec3 CellOf(const glm::vec3& p, int level) const;
    static std::uint64_t Key(int level, int x, int y, int z);
    // The cell's member list, made when missing.
    std::vector<Member>& CellAt(std::uint64_t key);
    const std::vector<Member>* FindCell(std::uint64_t key) const;
    // Puts the entry's new bounds into every cell it sits in.
    void RefreshBounds(std::uint32_t id, const Entry& e);
    // Calls f(list) for the oversized list or each cell list the entry sits in.
    template <class F>
    void ForEachListOf(const Entry& e, F&& f);
    void AddToCells(std::uint32_t id, const Entry& e);
    void RemoveFromCells(std::uint32_t id, const Entry& e);
    void Rehash(std::size_t capacity);

    float cellSize_;
    std::array<float, kLevels> inverseSize_{};
    std::array<std::uint32_t, kLevels> levelPopulation_{};
    std::vector<Entry> entries_;
    std::vector<Member> oversized_;
    // Open addressing, linear probing; cells are never taken out, an emptied cell just stays empty.
    std::vector<std::uint64_t> slotKeys_;
    std::vector<std::uint32_t> slotCells_;
    std::vector<std::vector<Member>> cells_;
};

template <class Visit>
bool SpatialGrid::VisitRegion(const glm::vec3& min, const glm::vec3& max, Visit&& visit) const {
    for (const Member& m : oversized_) {
        if (m.Meets(min, max) && !visit(m.id)) return false;
    }
    for (int level = 0; level < kLevels; ++level) {
        if (levelPopulation_[level] == 0) continue;
        const glm::ivec3 lo = CellOf(min, level);
        const glm::ivec3 hi = CellOf(max, level);
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    const std::vector<Member>* cell = FindCell(Key(level, x, y, z));
                    if (!cell) continue;
                    for (const Member& m : *cell) {
                        if (m.Meets(min, max) && !visit(m.id)) return false;
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace engine
