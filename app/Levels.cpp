/*
 * Reads a folder of level files, reports the refused ones, then either writes one level back out
 * as file text or analyses a range of level numbers. Results and errors alike go through Print as
 * JSON lines, so standard output can be parsed line by line. A faulty level sets the shared
 * `failed` flag and the work goes on, so one bad file does not hide the results of the others but
 * still decides the exit code.
 */
#include "app/Levels.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "engine/core/Log.h"

namespace brickhaul {
namespace {

using nlohmann::json;

// Flushed per line, so a reader on a pipe gets each result as soon as it is ready.
void Print(const json& j) {
    std::fputs((j.dump() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Keeps four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235.
double Rate(double r) { return std::round(r * 1e4) / 1e4; }

// Only ever sets `failed`, never clears it, so one flag can serve the whole range. A level that
// cannot be played still yields an object, with `error` in place of the results.
json Analyse(int number, const content::NumberedLevel& pick, const ParsedOptions& options, bool& failed) {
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
    std::string error;
    const int rule = options.game.stackRule.value_or(0);
    const auto play = content::LevelPlay::Make(level, rule, error);
    if (!play) {
        out["error"] = error;
        failed = true;
        return out;
    }
    content::AnalysisOptions analysis;
    analysis.plays = options.plays;
    analysis.seed = options.game.seed;
    const content::LevelAnalysis a = play->Analyse(analysis);
    out["colours"] = play->Colours();
    out["winnable"] = a.winnable;
    out["loseable"] = a.loseable;
    if (a.winnable) out["solution"] = a.solution;
    if (!a.losingLine.empty()) out["losingLine"] = a.losingLine;
    out["randomWinRate"] = Rate(a.randomWinRate);
    out["greedyWinRate"] = Rate(a.greedyWinRate);
    out["trapDepth"] = a.trapDepth;
    out["needsBuy"] = a.needsBuy;
    out["complete"] = a.complete;
    out["states"] = a.states;
    out["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    return out;
}

}  // namespace

int RunLevels(const ParsedOptions& options) {
    engine::Log::SetEcho(false);
    const bool ownFolder = options.game.levelsDir.has_value();
    const auto folder = options.game.levelsDir.value_or(content::ShippedLevelsFolder());
    const content::LevelFolder files = content::ReadLevelFolder(folder);
    bool failed = false;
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

    // Later lines override earlier ones. With 12 files: no option gives 1 to 12, --level 5 gives 5
    // to 5, --from 3 alone gives 3 to 3, --to 4 alone gives 1 to 4, and --level 5 --to 8 gives 5
    // to 8.
    int from = 1, to = static_cast<int>(files.levels.size());
    if (options.game.level) from = to = *options.game.level;
    if (options.from) from = *options.from;
    if (options.to) to = *options.to;
    if (options.from && !options.to) to = from;
    if (!options.exportPath.empty()) {
        if (!options.game.level) {
            Print({{"error", "--export needs the --level N to write"}});
            return 1;
        }
        const auto pick = content::LevelForNumber(files.levels, *options.game.level, !ownFolder);
        std::ofstream out(options.exportPath, std::ios::binary);
        out << content::LevelFileText(pick.level);
        // A failed open leaves the stream bad and the write does nothing, so this one check covers
        // the open too.
        if (!out) {
            Print({{"error", "cannot write '" + options.exportPath + "'"}});
            return 1;
        }
        // A refused file in the folder fails the run even when the export itself worked.
        return failed ? 1 : 0;
    }
    for (int n = from; n <= to; ++n) {
        Print(Analyse(n, content::LevelForNumber(files.levels, n, !ownFolder), options, failed));
        // With `to` at the largest int the loop condition stays true, and ++n would overflow.
        if (n == std::numeric_limits<int>::max()) break;
    }
    return failed ? 1 : 0;
}

}  // namespace brickhaul
