// What making and analysing levels costs, against the game's goals: a generated level is made (and its winning
// order checked) in under 100 ms, and `brickhaul levels` analyses any shipped or generated level in under 10 s on
// one core. Two lines:
//   make levels=N mean_ms=A max_ms=B slowest=L      (MakeLevel over level numbers 21 .. 20+N and a few far ones)
//   analyse levels=N total_s=A max_ms=B slowest=L   (the full analysis of levels 1 .. N, the shipped files first)
//   hint levels=N max_ms=B slowest=L unknown=U       (a search from the start of levels 1 .. N, as the in-game hint
//                                                     asks: against 100 ms; U answered "don't know" in budget)
//   big levels=5 bricks=B max_ms=M rss_mb=R shown=S (the full analysis of the first five 126-brick levels past 200:
//                                                     S of them shown winnable and loseable; against 10 s and 1 GB)
//   curve levels=N zeros=Z hundreds=H                 (each level's difficulty and its target, one line each, then
//                                                     how many of 1 .. N are at 0 and at 100)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int makes = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int analyses = argc > 2 ? std::atoi(argv[2]) : 40;
    const int hints = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int curve = argc > 4 ? std::atoi(argv[4]) : 0;

    std::vector<int> numbers;
    for (int n = 21; n < 21 + makes; ++n) numbers.push_back(n);
    for (int n : {100000, 999999, 1000000, 2147483647}) numbers.push_back(n);
    double total = 0, worst = 0;
    int slowest = 0;
    for (int n : numbers) {
        const auto start = std::chrono::steady_clock::now();
        const content::LevelData level = content::MakeLevel(n);
        const double ms = MsSince(start);
        if (level.bricks.empty()) return 1;
        total += ms;
        if (ms > worst) worst = ms, slowest = n;
    }
    std::printf("make levels=%zu mean_ms=%.3f max_ms=%.3f slowest=%d\n", numbers.size(), total / numbers.size(), worst,
                slowest);

    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    const auto all = std::chrono::steady_clock::now();
    worst = 0;
    slowest = 0;
    for (int n = 1; n <= analyses; ++n) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        const auto play =
            content::LevelPlay::Make(content::LevelForNumber(files, n, true).level, StackRule::Three, error);
        if (!play || !play->Analyse({}).winnable) {
            std::printf("level %d cannot be won: %s\n", n, error.c_str());
            return 1;
        }
        const double ms = MsSince(start);
        if (ms > worst) worst = ms, slowest = n;
    }
    std::printf("analyse levels=%d total_s=%.1f max_ms=%.0f slowest=%d\n", analyses, MsSince(all) / 1000, worst, slowest);

    worst = 0;
    slowest = 0;
    int unknown = 0;
    for (int n = 1; n <= hints; ++n) {
        std::string error;
        const auto play = content::LevelPlay::Make(content::LevelForNumber(files, n, true).level, StackRule::Three, error);
        if (!play) return 1;
        const auto start = std::chrono::steady_clock::now();
        // No deadline: the budget of states alone, so the time measured is what the search needs.
        const auto verdict = play->Search(play->StartPosition(), 200'000, 0.0);
        const double ms = MsSince(start);
        if (!verdict.winnable) ++unknown;
        if (ms > worst) worst = ms, slowest = n;
    }
    std::printf("hint levels=%d max_ms=%.1f slowest=%d unknown=%d\n", hints, worst, slowest, unknown);

    {
        double slowestBig = 0;
        int shown = 0, found = 0;
        for (int n = 201; found < 5 && n <= 1000; ++n) {
            if (content::PlannedBricks(n) != 126) continue;
            ++found;
            std::string error;
            const auto play = content::LevelPlay::Make(content::LevelForNumber(files, n, true).level, StackRule::Three, error);
            if (!play) return 1;
            const auto start = std::chrono::steady_clock::now();
            content::AnalysisOptions options;
            options.coins = content::CoinsAtStart(files, n, true);
            const auto a = play->Analyse(options);
            slowestBig = std::max(slowestBig, MsSince(start));
            shown += a.winnable && a.loseable && play->Wins(a.solution, options.coins);
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("big levels=%d bricks=126 max_ms=%.0f rss_mb=%.0f shown=%d\n", found, slowestBig,
                    static_cast<double>(usage.ru_maxrss) / 1024, shown);
    }

    int zeros = 0, hundreds = 0;
    for (int n = 1; n <= curve; ++n) {
        std::string error;
        const auto pick = content::LevelForNumber(files, n, true);
        const auto play = content::LevelPlay::Make(pick.level, StackRule::Three, error);
        if (!play) return 1;
        const int d = play->Difficulty(200, 1, content::CoinsAtStart(files, n, true));
        zeros += d == 0;
        hundreds += d == 100;
        std::printf("level %d bricks=%zu kind=%s difficulty=%d target=%d\n", n, pick.level.bricks.size(), pick.kind.c_str(), d,
                    n > static_cast<int>(files.size()) ? content::TargetDifficulty(n) : -1);
    }
    if (curve > 0) std::printf("curve levels=%d zeros=%d hundreds=%d\n", curve, zeros, hundreds);
    return 0;
}
