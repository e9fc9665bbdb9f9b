// The pile test's five casts per brick, through our queries and through Bullet, on the same piles.
// Prints per pile size: bricks=N ours_ms=A bullet_ms=B ratio=R same=yes|no allocs_per_pass=K
// (best of 5 passes each; R = B / A; K = heap allocations during one of our passes, once warm).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AllocationCounter.h"
#include "BulletRemovability.h"
#include "OursRemovability.h"
#include "Pile.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kPasses = 5;

// Runs the passes back to back on one engine and keeps the fastest, since a pass slowed by other
// work on the machine would blur the ratio. The allocations pointer may be null when no count is
// wanted.
template <class Engine>
double BestPassMs(Engine& engine, std::vector<char>& removable, std::uint64_t* allocations) {
    double best = 1e300;
    for (int pass = 0; pass < kPasses; ++pass) {
        const bool count = allocations && pass == kPasses - 1;
        // The counter starts before the first clock reading and stops after the second, so its own
        // calls stay outside the timed span.
        if (count) AllocationCounter::Start();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Pass(removable);
        const auto t1 = std::chrono::steady_clock::now();
        if (count) *allocations = AllocationCounter::Stop();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

// Asks both engines again for the counts of the first five differing bricks, so both must still be
// alive when this runs; later ones only add to the total. With 8 differences, 5 are printed and
// the last line says 8.
void ReportDifferences(OursRemovability& ours, BulletRemovability& bullet, const std::vector<char>& a,
                       const std::vector<char>& b) {
    int shown = 0, total = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++total;
        if (shown++ >= 5) continue;
        const auto ca = ours.Counts(static_cast<int>(i));
        const auto cb = bullet.Counts(static_cast<int>(i));
        std::fprintf(stderr, "  brick %zu: ours %d (up %d, sides %d %d %d %d), bullet %d (up %d, sides %d %d %d %d)\n",
                     i, a[i], ca[0], ca[1], ca[2], ca[3], ca[4], b[i], cb[0], cb[1], cb[2], cb[3], cb[4]);
    }
    std::fprintf(stderr, "  %d bricks differ\n", total);
}

}  // namespace

int main() {
    engine::Log::SetEcho(true);
    for (int n : {1000, 10000, 100000}) {
        engine::ProcessState::Reset();
        // Cells about a brick's size.
        engine::PhysicsWorld::Get().SetCellSize(2.0f);
        // The seed depends only on n (13345 for 1000 bricks), so that each run of the bench asks
        // for the same piles.
        const Pile pile = Pile::Make(n, 12345u + static_cast<std::uint32_t>(n));
        // Sized to the pile and declared outside the inner block, as the answers are counted after
        // both engines are gone.
        std::vector<char> ours(pile.bricks.size()), theirs(pile.bricks.size());
        std::uint64_t allocations = 0;
        double oursMs = 0, bulletMs = 0;
        bool same = false;
        {
            OursRemovability ourPile(pile);
            BulletRemovability bulletPile(pile);
            oursMs = BestPassMs(ourPile, ours, &allocations);
            bulletMs = BestPassMs(bulletPile, theirs, nullptr);
            same = ours == theirs;
            if (!same) ReportDifferences(ourPile, bulletPile, ours, theirs);
        }
        const long removable = std::count(ours.begin(), ours.end(), 1);
        std::printf("bricks=%zu ours_ms=%.3f bullet_ms=%.3f ratio=%.2f same=%s allocs_per_pass=%llu\n",
                    pile.bricks.size(), oursMs, bulletMs, bulletMs / oursMs, same ? "yes" : "no",
                    static_cast<unsigned long long>(allocations));
        // Goes to stderr so that stdout carries only the result lines.
        std::fprintf(stderr, "  (%ld of %zu removable)\n", removable, pile.bricks.size());
        std::fflush(stdout);
    }
    engine::ProcessState::Reset();
    return 0;
}
