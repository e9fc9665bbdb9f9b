/*
 * Analyses a range of levels and prints one JSON object a line, or writes one level as a file or
 * the range's curve as an SVG. RunLevels reads the folder, reports the refused files, settles the
 * range and picks one of the three outputs. Each analysed number goes through AnalyseNumber to
 * Analyse, either in this process or in forked workers whose lines come back through pipes and are
 * put in order again. A `failed` flag passed by reference gathers faults along the way and decides
 * the exit code.
 */
#include "app/Levels.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "content/levels/LevelView.h"
#include "engine/core/Log.h"
#include "engine/save/OutputFile.h"

namespace brickhaul {
namespace {

using nlohmann::json;

// One line of output. File names and the texts that quote them may hold bytes that are not UTF-8: they print
// as U+FFFD.
std::string Line(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"; }

void Print(const json& j) {
    std::fputs(Line(j).c_str(), stdout);
    std::fflush(stdout);
}

// Keeps four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235.
double Rate(double r) { return std::round(r * 1e4) / 1e4; }

// Fields are added as they become known, so a level that cannot be played still gets a line with
// its description and the error. `failed` is set here but never cleared, so one flag can serve a
// whole run.
json Analyse(int number, const content::NumberedLevel& pick, int coinsAtStart, const ParsedOptions& options,
             bool& failed) {
    // Taken after the caller has picked the level, so "ms" covers building the play and the
    // searches, not the picking.
    const auto started = std::chrono::steady_clock::now();
    const content::LevelData& level = pick.level;
    json out;
    out["level"] = number;
    out["source"] = pick.generated ? "generated" : "file";
    if (!pick.generated) out["file"] = level.file;
    out["name"] = level.name;
    out["bricks"] = level.bricks.size();
    out["lanes"] = level.lanes.size();
    out["buyable"] = level.buyLorries.size();
    out["kind"] = pick.kind;
    out["coinsAtStart"] = coinsAtStart;
    out["brickPoints"] = std::round(content::SmallestBrickOnPhone(level).shorterSide * 10) / 10;
    std::string error;
    const StackRule rule = options.game.stackRule.value_or(StackRule::Three);
    const auto play = content::LevelPlay::Make(level, rule, error);
    if (!play) {
        out["error"] = error;
        failed = true;
        return out;
    }
    content::AnalysisOptions analysis;
    analysis.plays = options.plays;
    analysis.seed = options.game.seed;
    // Without the options the defaults of AnalysisOptions stand.
    if (options.maxStates) analysis.stateBudget = *options.maxStates;
    if (options.maxSeconds) analysis.maxSeconds = *options.maxSeconds;
    analysis.coins = coinsAtStart;
    const content::LevelAnalysis a = play->Analyse(analysis);
    out["colours"] = play->Colours();
    // A search that ran out of budget before it found a win does not know: null, never a false "no".
    out["winnable"] = a.winnable ? json(true) : a.winnableKnown ? json(false) : json(nullptr);
    out["loseable"] = a.loseable;
    if (a.winnable) out["solution"] = a.solution;
    if (!a.losingLine.empty()) out["losingLine"] = a.losingLine;
    out["randomWinRate"] = Rate(a.randomWinRate);
    out["greedyWinRate"] = Rate(a.greedyWinRate);
    out["difficulty"] = a.difficulty;
    out["trapDepth"] = a.trapDepth;
    out["needsBuy"] = a.needsBuy;
    out["complete"] = a.complete;
    if (!a.complete) {
        // Which figures are floors rather than exact.
        json bounds = {"trapDepth", "states"};
        if (!a.needsBuyKnown) bounds.push_back("needsBuy");
        out["bounds"] = bounds;
    }
    out["states"] = a.states;
    out["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    return out;
}

json AnalyseNumber(long long n, const content::LevelFolder& files, bool ownFolder, const ParsedOptions& options,
                   bool& failed) {
    // The loops count in long long so that they can step past the largest int; n itself lies
    // between two ints, so the cast loses nothing.
    const int number = static_cast<int>(n);
    return Analyse(number, content::LevelForNumber(files.levels, number, !ownFolder),
                   content::CoinsAtStart(files.levels, number, !ownFolder), options, failed);
}

// The curve as an SVG: each level's difficulty (skilled players, from the coins a player would hold), the
// generator's target for the generated numbers, and the bricks (on the right-hand scale, 0 to 128).
std::string CurvePlot(int from, int to, const content::LevelFolder& files, bool ownFolder, const ParsedOptions& options) {
    constexpr double kWidth = 1000, kHeight = 360, kLeft = 50, kRight = 50, kTop = 20, kBottom = 40;
    // At least 1, so that a single level does not divide by zero; it is then drawn at the left
    // edge, x 50.
    const int span = std::max(1, to - from);
    auto x = [&](int n) { return kLeft + (kWidth - kLeft - kRight) * (n - from) / span; };
    // SVG's y grows downwards, hence 1 - v / top: with a top of 100, 0 sits at y 320, 50 at 170
    // and 100 at 20.
    auto y = [&](double v, double top) { return kTop + (kHeight - kTop - kBottom) * (1 - v / top); };
    std::string difficulty, target, bricks;
    char point[64];
    for (int n = from; n <= to; ++n) {
        const auto pick = content::LevelForNumber(files.levels, n, !ownFolder);
        std::string error;
        const auto play = content::LevelPlay::Make(pick.level, options.game.stackRule.value_or(StackRule::Three), error);
        // A level that cannot be played is left out of all three lines, which then run straight
        // across the gap.
        if (!play) continue;
        const int d = play->Difficulty(200, options.game.seed, content::CoinsAtStart(files.levels, n, !ownFolder));
        std::snprintf(point, sizeof point, "%.1f,%.1f ", x(n), y(d, 100));
        difficulty += point;
        std::snprintf(point, sizeof point, "%.1f,%.1f ", x(n), y(static_cast<double>(pick.level.bricks.size()), 128));
        bricks += point;
        if (pick.generated) {
            std::snprintf(point, sizeof point, "%.1f,%.1f ", x(n), y(content::TargetDifficulty(n), 100));
            target += point;
        }
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"360\" font-family=\"sans-serif\" "
                      "font-size=\"12\">\n<rect width=\"1000\" height=\"360\" fill=\"white\"/>\n";
    char text[256];
    // Five grid lines with a label at each end: difficulty on the left, bricks at the same height
    // on the right, so 25 stands across from 25 * 128 / 100 = 32.
    for (int v = 0; v <= 100; v += 25) {
        std::snprintf(text, sizeof text,
                      "<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"#ddd\"/><text x=\"%.0f\" y=\"%.1f\" "
                      "text-anchor=\"end\">%d</text><text x=\"%.0f\" y=\"%.1f\">%d</text>\n",
                      kLeft, y(v, 100), kWidth - kRight, y(v, 100), kLeft - 6, y(v, 100) + 4, v, kWidth - kRight + 6,
                      y(v, 100) + 4, v * 128 / 100);
        svg += text;
    }
    // At most twenty labels however long the range: levels 1 to 100 have a span of 99 and a step
    // of 9, giving 1, 10, 19 and so on up to 100. The step is never 0, which would loop forever on
    // short ranges.
    for (int n = from; n <= to; n += std::max(1, span / 10)) {
        std::snprintf(text, sizeof text, "<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%d</text>\n", x(n),
                      kHeight - kBottom + 18, n);
        svg += text;
    }
    // Later shapes paint over earlier ones, so the difficulty line, added last, stays on top.
    svg += "<polyline fill=\"none\" stroke=\"#9bc\" stroke-width=\"1\" points=\"" + bricks + "\"/>\n";
    svg += "<polyline fill=\"none\" stroke=\"#e63\" stroke-width=\"1.5\" points=\"" + target + "\"/>\n";
    svg += "<polyline fill=\"none\" stroke=\"#225\" stroke-width=\"0.8\" points=\"" + difficulty + "\"/>\n";
    svg += "<text x=\"60\" y=\"14\" fill=\"#225\">difficulty (left)</text><text x=\"200\" y=\"14\" fill=\"#e63\">target "
           "(left)</text><text x=\"320\" y=\"14\" fill=\"#9bc\">bricks (right)</text>\n</svg>\n";
    return svg;
}

// write may take only part of the text, so the loop goes on from `done`. An interrupted call is
// repeated; any other failure gives false, and the worker then stops taking levels.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Analyses levels from..to in `jobs` worker processes and prints their lines in level order, each as soon as
// every line before it is out. Processes, not threads: the solver runs on the engine's pools, log and random
// source, which are process-wide and unlocked, so each worker gets its own copy of them. A worker takes the
// next number from a counter the workers share (long levels do not hold up the short ones behind them) and
// sends "number failed line" back through its own pipe.
void AnalyseInWorkers(long long from, long long to, int jobs, const content::LevelFolder& files, bool ownFolder,
                      const ParsedOptions& options, bool& failed) {
    // A shared mapping stays the same memory after fork. An ordinary variable would be copied, and
    // each worker would count through all the levels by itself.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<long long>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        for (long long n = from; n <= to; ++n) Print(AnalyseNumber(n, files, ownFolder, options, failed));
        return;
    }
    // Built in place inside the mapping, so it is released by munmap and not by delete. Counting
    // across processes needs an atomic that is lock-free.
    auto* next = new (shared) std::atomic<long long>(from);
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    std::fflush(stdout);
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        // A pipe or fork that fails only ends the starting of workers: those already running share
        // the counter and take all the levels between them.
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        // The child never leaves this block: it ends with _exit, which skips the exit handlers and
        // the stdio buffers it copied from the parent.
        if (pid == 0) {
            // These are the read ends of earlier workers, inherited by the fork. Held open here,
            // they would hide from those workers that the parent is gone.
            for (int fd : pipes) ::close(fd);
            ::close(fds[0]);
            // fetch_add returns the old value, so each number goes to one worker. Each worker
            // overshoots once at the end: with `to` at 10 and three workers the counter stops at
            // 14.
            for (long long n = next->fetch_add(1); n <= to; n = next->fetch_add(1)) {
                bool bad = false;
                const json line = AnalyseNumber(n, files, ownFolder, options, bad);
                // A failed level 7 goes out as "7 1 {...}" and a newline. The JSON escapes
                // newlines inside its strings, so a newline can only be the end of a record.
                if (!WriteAll(fds[1], std::to_string(n) + (bad ? " 1 " : " 0 ") + Line(line))) break;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has just closed its own write end. Left open, it would keep the pipe from
        // ever reaching its end, and the reading loop would wait forever.
        pipes.push_back(fds[0]);
        workers.push_back(pid);
    }
    if (workers.empty()) {
        // No process could be started: the levels are analysed here, one after another.
        for (long long n = from; n <= to; ++n) Print(AnalyseNumber(n, files, ownFolder, options, failed));
        ::munmap(shared, sizeof(std::atomic<long long>));
        return;
    }

    // Lines waiting for their turn, by level number; `printed` is the lowest number not yet
    // printed.
    std::map<long long, std::string> ready;
    long long printed = from;
    // Prints the unbroken run of lines from `printed` on and stops at the first gap. With 3 and 4
    // ready but 2 missing nothing comes out; once 2 arrives, all three do.
    const auto printReady = [&] {
        for (auto it = ready.find(printed); it != ready.end(); it = ready.find(++printed)) {
            std::fputs(it->second.c_str(), stdout);
            ready.erase(it);
        }
        std::fflush(stdout);
    };
    // The unfinished record of each worker, at the same index as its pipe: a read can end in the
    // middle of a line or bring several.
    std::vector<std::string> partial(pipes.size());
    std::vector<pollfd> polls;
    for (int fd : pipes) polls.push_back({fd, POLLIN, 0});
    std::size_t open = polls.size();
    char buffer[1 << 16];
    while (open > 0) {
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            // Any event is read, not just POLLIN: when a worker has ended, poll may report only
            // the hang-up, and the read then returns 0.
            if (polls[i].fd < 0 || polls[i].revents == 0) continue;
            const ssize_t got = ::read(polls[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(polls[i].fd);
                // poll ignores negative descriptors, so the entry can stay and the indices still
                // match those of `partial`.
                polls[i].fd = -1;
                --open;
                continue;
            }
            partial[i].append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end = partial[i].find('\n'); end != std::string::npos; end = partial[i].find('\n')) {
                const std::string record = partial[i].substr(0, end + 1);
                partial[i].erase(0, end + 1);
                // In "7 1 {...}" the space is at 1, the flag at 2 and the JSON at 4, which is
                // space + 3. The newline stays on the line.
                const std::size_t space = record.find(' ');
                const long long n = std::stoll(record.substr(0, space));
                if (record.compare(space + 1, 1, "1") == 0) failed = true;
                ready[n] = record.substr(space + 3);
            }
        }
        printReady();
    }
    // Collects every worker so that none is left as a zombie. The status is not looked at: a
    // missing line shows what was lost.
    for (pid_t pid : workers) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // A level whose worker died before sending its line (a crash in the solver) still gets a line, and fails.
    for (long long n = printed; n <= to; ++n) {
        // Lines that did arrive behind a gap are kept; only the gaps are filled, so that
        // printReady can then run through to `to`.
        if (ready.count(n)) continue;
        ready[n] = json{{"level", n}, {"error", "the process analysing this level stopped"}}.dump() + "\n";
        failed = true;
    }
    printReady();
    ::munmap(shared, sizeof(std::atomic<long long>));
}

}  // namespace

int RunLevels(const ParsedOptions& options) {
    engine::Log::SetEcho(false);
    const bool ownFolder = options.game.levelsDir.has_value();
    const auto folder = options.game.levelsDir.value_or(content::ShippedLevelsFolder());
    const content::LevelFolder files = content::ReadLevelFolder(folder);
    bool failed = false;
    // A refused file does not stop the run by itself: its faults are printed and the exit code
    // becomes 1.
    for (const content::LevelFileFaults& bad : files.refused) {
        json faults = json::array();
        for (const auto& f : bad.faults) faults.push_back({{"pointer", f.pointer}, {"problem", f.problem}});
        Print({{"file", bad.file}, {"faults", faults}});
        failed = true;
    }
    if (files.levels.empty() && ownFolder) {
        Print({{"error", "no level file in '" + folder.string() + "'"}});
        return 1;
    }

    // The range starts as all the files; --level narrows it to one number, then --from and --to
    // replace their ends. With 20 files, --to 5 gives 1 to 5, but --from 5 alone gives just 5.
    int from = 1, to = static_cast<int>(files.levels.size());
    if (options.game.level) from = to = *options.game.level;
    if (options.from) from = *options.from;
    if (options.to) to = *options.to;
    if (options.from && !options.to) to = from;
    // Comes before the plot, so with both options only the level file is written. A --from does
    // not stand in for --level here.
    if (!options.exportPath.empty()) {
        if (!options.game.level) {
            Print({{"error", "--export needs the --level N to write"}});
            return 1;
        }
        const auto pick = content::LevelForNumber(files.levels, *options.game.level, !ownFolder);
        std::string error;
        if (!engine::WriteOutputFile(options.exportPath, content::LevelFileText(pick.level), error)) {
            Print({{"error", error}});
            return 1;
        }
        return failed ? 1 : 0;
    }
    if (!options.plotPath.empty()) {
        std::string error;
        if (!engine::WriteOutputFile(options.plotPath, CurvePlot(from, to, files, ownFolder, options), error)) {
            Print({{"error", error}});
            return 1;
        }
        return failed ? 1 : 0;
    }
    // Computed in long long, since the widest range does not fit an int; 3 to 7 gives 5. When `to`
    // is below `from` the count is 0 or less, and the loop at the end prints nothing.
    const long long count = static_cast<long long>(to) - from + 1;
    // hardware_concurrency may return 0 when it cannot tell.
    const long long cores = std::max(1u, std::thread::hardware_concurrency());
    // No more workers than levels: 8 cores and 3 levels give 3. A single job runs in this process
    // without a fork.
    const long long jobs = std::min<long long>(options.jobs > 0 ? options.jobs : cores, count);
    if (jobs > 1) {
        AnalyseInWorkers(from, to, static_cast<int>(jobs), files, ownFolder, options, failed);
    } else {
        for (long long n = from; n <= to; ++n) Print(AnalyseNumber(n, files, ownFolder, options, failed));
    }
    return failed ? 1 : 0;
}

}  // namespace brickhaul
