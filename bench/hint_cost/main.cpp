// What the in-game hint's answer costs: the sliced search of the game's judge from the start of each level,
// worked to its answer in one go (its slices add up to this however the game cuts them). The goal: within
// 100 ms for every shipped level and for generated levels 21-1000. One line a level on standard output,
//   level=N ms=M
// and a summary on standard error (the slowest, and how many answered "don't know" within the budget).
//   hint_cost [LAST [FIRST]]   levels FIRST..LAST, default 1..1000
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "content/levels/SolverJudge.h"

int main(int argc, char** argv) {
    const int last = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int first = argc > 2 ? std::atoi(argv[2]) : 1;
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    double worst = 0;
    int slowest = 0, unknown = 0, over = 0;
    for (int n = first; n <= last; ++n) {
        std::string error;
        const auto play = content::LevelPlay::Make(content::LevelForNumber(files, n, true).level, StackRule::Three, error);
        if (!play) {
            std::fprintf(stderr, "level %d: %s\n", n, error.c_str());
            return 1;
        }
        content::PositionSearch search(*play, content::kJudgeStateBudget);
        const content::LevelPosition start = play->StartPosition();
        const auto t0 = std::chrono::steady_clock::now();
        search.Start(start);
        while (!search.Run(1 << 20)) {}
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("level=%d ms=%.3f\n", n, ms);
        if (!search.Verdict().winnable) ++unknown;
        if (ms > 100.0) ++over;
        if (ms > worst) worst = ms, slowest = n;
    }
    std::fprintf(stderr, "max_ms=%.3f slowest=%d unknown=%d over_100ms=%d\n", worst, slowest, unknown, over);
    return over == 0 ? 0 : 2;
}
