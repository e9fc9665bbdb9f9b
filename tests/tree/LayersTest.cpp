#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The layers, kept by the build rather than by habit: app -> content -> game -> base -> engine, arrows down
// only. A file may include its own layer and those below; a target may link the same. Tests sit at the
// layer of what they test, with one declared exception: the game's tests build bricks and lorries from the
// game's own templates, which content holds, so tests/game stands at content's rank. The browser's main (web/)
// stands beside the desktop's, at app's rank.
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = BRICKHAUL_SOURCE_DIR;

const std::map<std::string, int> kLayerRank = {{"engine", 1}, {"base", 2}, {"game", 3}, {"content", 4}, {"app", 5}};

// The rank of a folder of the tree; 0 for folders outside the layers.
const std::vector<std::pair<std::string, int>> kFolderRank = {
    {"engine/", 1},       {"base/", 2},       {"game/", 3},       {"content/", 4},       {"app/", 5},
    {"tests/engine/", 1}, {"tests/base/", 2}, {"tests/game/", 4}, {"tests/content/", 4}, {"tests/app/", 5},
    {"tests/e2e/", 5},    {"tests/fuzz/", 5}, {"tests/tree/", 1}, {"bench/", 5},         {"web/", 5},
};

const std::map<std::string, int> kTargetRank = {
    {"engine", 1},        {"engine_gl", 1},   {"engine_sdl", 1}, {"base", 2},          {"game", 3},
    {"content", 4},       {"brickhaul_app", 5}, {"brickhaul", 5}, {"test_support", 1}, {"engine_tests", 1},
    {"base_tests", 2},    {"game_tests", 4},  {"content_tests", 4}, {"app_tests", 5}, {"e2e_tests", 5},
    {"tree_tests", 1},
};

const char* const kRankName[] = {"", "engine", "base", "game", "content", "app"};

std::string Relative(const fs::path& p) { return fs::relative(p, kRoot).generic_string(); }

// Every quoted include of a file.
std::vector<std::string> Includes(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(file);
    std::vector<std::string> out;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, include)) out.push_back(m[1]);
    }
    return out;
}

class Tree {
public:
    // The rank an include reaches: its layer's, or for the shared test fixture, the highest its own
    // includes reach.
    int RankOf(const std::string& include) {
        const std::string top = include.substr(0, include.find('/'));
        if (const auto it = kLayerRank.find(top); it != kLayerRank.end()) return it->second;
        if (top != "support") return 0;
        if (const auto it = supportRank_.find(include); it != supportRank_.end()) return it->second;
        supportRank_[include] = 0;  // a cycle reaches nothing new
        int rank = 0;
        for (const auto& inner : Includes(kRoot / "tests" / include)) rank = std::max(rank, RankOf(inner));
        return supportRank_[include] = rank;
    }

private:
    std::map<std::string, int> supportRank_;
};

bool IsSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".h" || ext == ".cpp";
}

}  // namespace

TEST(TreeLayers, NoFileIncludesALayerAboveItsOwn) {
    Tree tree;
    std::vector<std::string> wrong;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        const std::string rel = Relative(entry.path());
        if (rel.starts_with("build") || rel.starts_with(".") || !entry.is_regular_file() || !IsSource(entry.path())) {
            continue;
        }
        int rank = 0;
        for (const auto& [folder, r] : kFolderRank) {
            if (rel.starts_with(folder)) rank = r;
        }
        if (rank == 0) continue;
        ++files;
        for (const auto& include : Includes(entry.path())) {
            const int reached = tree.RankOf(include);
            if (reached > rank) {
                wrong.push_back(rel + " (" + kRankName[rank] + ") includes \"" + include + "\" (" + kRankName[reached] +
                                ")");
            }
        }
    }
    EXPECT_GT(files, 100u) << "the walk found the tree at " << kRoot;
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(TreeLayers, NoTargetLinksALayerAboveItsOwn) {
    std::ifstream in(BRICKHAUL_LINKS_FILE);
    ASSERT_TRUE(in) << "the build writes " << BRICKHAUL_LINKS_FILE;
    std::vector<std::string> wrong;
    std::set<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string target = line.substr(0, colon);
        seen.insert(target);
        const int rank = kTargetRank.at(target);
        std::istringstream links(line.substr(colon + 1));
        for (std::string link; std::getline(links, link, ';');) {
            link.erase(0, link.find_first_not_of(' '));
            const auto it = kTargetRank.find(link);
            if (it != kTargetRank.end() && it->second > rank) wrong.push_back(target + " links " + link);
        }
    }
    EXPECT_TRUE(seen.contains("engine_tests") && seen.contains("brickhaul")) << "the report lists every target";
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// The engine knows no game: the game's names, titles, folders and meshes come from content/ or app/. Words
// are read out of identifiers too (StuddedBox, lorryCount); the build's macros (BRICKHAUL_...) are the
// build's. A file listed as waiting (with the reason) may hold game words while they move out; any other file
// with a game word fails, and a listed file with none left fails too, so the list holds only moves under way.
TEST(TreeLayers, TheEngineHoldsNoGameWords) {
    const std::set<std::string> gameWords = {"brickhaul", "brick", "bricks", "lorry", "lorries", "coin",
                                             "coins",     "stud",  "studs",  "studded"};
    // File -> why it may still hold game words.
    const std::map<std::string, std::string> waiting = {};
    static const std::regex buildMacro(R"re(\bBRICKHAUL_[A-Z0-9_]+\b)re");
    std::vector<std::string> wrong;
    std::set<std::string> stillWaiting;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "engine")) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const std::string rel = Relative(entry.path());
        std::ifstream in(entry.path());
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            const std::string text = std::regex_replace(line, buildMacro, " ");
            // Words end at anything but a letter, and before a capital that follows a small letter.
            std::string word;
            auto flush = [&] {
                std::string lower;
                for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (gameWords.contains(lower)) {
                    if (waiting.contains(rel)) stillWaiting.insert(rel);
                    else wrong.push_back(rel + ":" + std::to_string(lineNumber) + ": " + word);
                }
                word.clear();
            };
            for (const char c : text) {
                const auto u = static_cast<unsigned char>(c);
                if (!std::isalpha(u)) {
                    flush();
                    continue;
                }
                if (std::isupper(u) && !word.empty() && std::islower(static_cast<unsigned char>(word.back()))) flush();
                word += c;
            }
            flush();
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    for (const auto& [file, why] : waiting) {
        EXPECT_TRUE(!fs::exists(kRoot / file) || stillWaiting.contains(file))
            << file << " has no game word left: take it off the waiting list (" << why << ")";
    }
}
