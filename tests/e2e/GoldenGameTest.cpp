#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/SimRun.h"

// The golden game: tests/e2e/golden/game.txt played on tests/e2e/golden/level.json (a copy of a shipped level,
// kept here so that new level files do not move it) with seed 7. The hash of every `state` it prints is
// compared with tests/e2e/golden/game.hashes, so that any change of a rule's outcome, a timing or the state
// object shows. When that change is meant (a rule changed on purpose, a key added to `state`), regenerate
// the file and commit it with the change:
//
//   BRICKHAUL_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenGame
//
// and look at the diff of the state lines it names first.
using namespace e2e;

namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(BRICKHAUL_TESTS_DIR) / "e2e" / "golden";

// FNV-1a, 64 bits: stable everywhere, unlike std::hash.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(std::uint64_t v) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

// One line per state: its number in the run, its frame and the hash of the state as the sim printed it.
std::vector<std::string> HashLines(const std::vector<json>& states) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < states.size(); ++i) {
        lines.push_back(std::to_string(i) + " frame " + states[i].at("frame").dump() + " " + Hex(Fnv1a(states[i].dump())));
    }
    return lines;
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(GoldenGame, EveryStateOfTheScriptedGameHashesAsKeptInTheTree) {
    Scratch scratch;
    scratch.WriteLevelText("01.json", ReadText(kGolden / "level.json"));
    const SimResult run = RunSim(scratch, ReadText(kGolden / "game.txt"), {"--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const std::vector<json> states = run.States();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().at("gameState"), "GameDone") << "the golden game plays the level to its end";
    const std::vector<std::string> got = HashLines(states);

    if (const char* update = std::getenv("BRICKHAUL_UPDATE_GOLDEN"); update && *update) {
        std::ofstream out(kGolden / "game.hashes");
        out << "# Written by: BRICKHAUL_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenGame\n";
        for (const auto& line : got) out << line << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << (kGolden / "game.hashes");
        return;
    }
    const std::vector<std::string> kept = ReadLines(kGolden / "game.hashes");
    for (std::size_t i = 0; i < std::min(got.size(), kept.size()); ++i) {
        ASSERT_EQ(got[i], kept[i]) << "state " << i << " differs from the golden game's; that state:\n"
                                   << states[i].dump() << "\nIf the change is meant, regenerate the hashes: "
                                   << "BRICKHAUL_UPDATE_GOLDEN=1 ctest --test-dir build/release -R GoldenGame";
    }
    ASSERT_EQ(got.size(), kept.size()) << "the golden game printed another number of states";
}
