#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/SpatialGrid.h"

using engine::SpatialGrid;

namespace {

struct Box {
    glm::vec3 min, max;
    std::uint32_t groups;
};

bool Meets(const Box& b, const glm::vec3& lo, const glm::vec3& hi) {
    return b.max.x >= lo.x && b.min.x <= hi.x && b.max.y >= lo.y && b.min.y <= hi.y && b.max.z >= lo.z &&
           b.min.z <= hi.z;
}

std::vector<std::uint32_t> Visited(const SpatialGrid& grid, const glm::vec3& lo, const glm::vec3& hi,
                                   std::uint32_t groups) {
    std::vector<std::uint32_t> out;
    grid.VisitRegion(lo, hi, groups, [&](std::uint32_t id) {
        out.push_back(id);
        return true;
    });
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Entries of every size (many spanning two cells on each axis, some too big for any cell), moved, regrouped
// and removed at random, against a plain list: every query visits exactly the entries that meet its region
// and share one of its groups, each of them once.
TEST(SpatialGrid, VisitsEachMeetingEntryOnceWhateverCellsItSpans) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-3.0f, 3.0f), size(0.0f, 2.5f), query(0.0f, 3.0f);
    std::uniform_int_distribution<int> op(0, 9), pick(0, 199), layer(0, 3);
    SpatialGrid grid(1.0f);
    std::map<std::uint32_t, Box> boxes;
    auto make = [&] {
        const glm::vec3 min(pos(rng), pos(rng), pos(rng));
        // Sizes on the 0.5 lattice touch cell borders exactly; a few boxes are huge.
        glm::vec3 extent(size(rng), size(rng), size(rng));
        if (op(rng) < 3) extent = glm::round(extent * 2.0f) * 0.5f;
        if (op(rng) == 0) extent *= 1e4f;
        return Box{min, min + extent, 1u << layer(rng)};
    };
    for (int step = 0; step < 4000; ++step) {
        const auto id = static_cast<std::uint32_t>(pick(rng));
        const int what = op(rng);
        if (what < 4) {
            const Box b = make();
            grid.Update(id, b.min, b.max, b.groups);
            boxes[id] = b;
        } else if (what < 5) {
            grid.Remove(id);
            boxes.erase(id);
        } else {
            const glm::vec3 lo(pos(rng), pos(rng), pos(rng));
            const glm::vec3 hi = lo + glm::vec3(query(rng), query(rng), query(rng));
            const std::uint32_t groups = what == 9 ? ~0u : (1u << layer(rng)) | (1u << layer(rng));
            std::vector<std::uint32_t> expected;
            for (const auto& [key, b] : boxes) {
                if ((b.groups & groups) != 0 && Meets(b, lo, hi)) expected.push_back(key);
            }
            ASSERT_EQ(Visited(grid, lo, hi, groups), expected) << "step " << step;
        }
    }
}

TEST(SpatialGrid, AVisitThatStopsEarlyStopsTheQuery) {
    SpatialGrid grid(1.0f);
    for (std::uint32_t id = 0; id < 20; ++id) grid.Insert(id, glm::vec3(0.1f * id), glm::vec3(0.1f * id + 0.5f));
    int seen = 0;
    EXPECT_FALSE(grid.VisitRegion(glm::vec3(0), glm::vec3(3), ~0u, [&](std::uint32_t) { return ++seen < 3; }));
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(grid.VisitRegion(glm::vec3(0), glm::vec3(3), 0u, [](std::uint32_t) { return false; }))
        << "no group asked: nothing visited";
}
