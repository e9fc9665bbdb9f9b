/*
 * Holds the shipped levels to the difficulty figures in docs/levels.md. The table is read into
 * rows, each row's level is analysed afresh, and the two sets of rates must agree within a
 * tolerance. A second test takes the win rates of levels 1 to 40 and requires them to fall, by
 * rank correlation, as the number rises. Ranks serve there so that only the order of the rates
 * counts, not how far apart they lie.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "support/TestWorld.h"

namespace {

// One row of the shipped levels' table in docs/levels.md.
struct Documented {
    int level = 0;
    std::string file;
    double randomWinRate = 0, greedyWinRate = 0;
    bool winnable = false, loseable = false, needsBuy = false;
};

// The empty text before the leading bar counts as a cell, so real columns start at index 1: "| 3 |
// a.json |" gives "", "3" and "a.json". Nothing follows the closing bar, so it adds no cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '|');) {
        const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return cells;
}

std::vector<Documented> DocumentedCurve() {
    std::ifstream doc(std::filesystem::path(BRICKHAUL_TESTS_DIR).parent_path() / "docs" / "levels.md");
    std::vector<Documented> rows;
    std::vector<std::string> header;
    for (std::string line; std::getline(doc, line);) {
        const auto cells = Cells(line);
        if (cells.size() > 2 && cells[1] == "level" && cells[2] == "file") header = cells;
        // A row must have as many cells as the header and start with a digit. That drops the
        // dashes under the header, and the brick size table too, whose rows split into 4 cells
        // where this header has at least 8.
        if (header.empty() || cells.size() != header.size() || cells[1].empty() || !std::isdigit(cells[1][0])) continue;
        auto at = [&](const char* name) { return cells[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin())]; };
        rows.push_back({std::stoi(at("level")), at("file"), std::stod(at("randomWinRate")), std::stod(at("greedyWinRate")),
                        at("winnable") == "yes", at("loseable") == "yes", at("needsBuy") == "yes"});
    }
    return rows;
}

std::vector<double> Ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        for (std::size_t k = i; k <= j; ++k) rank[order[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2;
        i = j + 1;
    }
    return rank;
}

// Pearson's correlation taken on the ranks. For x = 1, 2, 3 and y = 0.9, 0.5, 0.7 the ranks are 0,
// 1, 2 and 2, 0, 1, so sxy is -1, sxx and syy are 2, and the result is -0.5.
double Spearman(const std::vector<double>& x, const std::vector<double>& y) {
    const auto rx = Ranks(x), ry = Ranks(y);
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += rx[i] / n, my += ry[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

struct LevelCurve : ::testing::Test, testing_support::TestWorld {};

}  // namespace

TEST_F(LevelCurve, ShippedLevelsKeepTheFiguresDocsLevelsMdGives) {
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    const auto documented = DocumentedCurve();
    ASSERT_EQ(documented.size(), files.size()) << "docs/levels.md has a row for every shipped level";
    ASSERT_GE(files.size(), 20u);
    for (const Documented& row : documented) {
        SCOPED_TRACE(row.file);
        // Level numbers count from 1 and the loaded files from 0, so row 1 is checked against
        // files[0].
        const auto& level = files.at(static_cast<std::size_t>(row.level - 1));
        EXPECT_EQ(level.file, row.file);
        std::string error;
        const auto play = content::LevelPlay::Make(level, StackRule::Three, error);
        ASSERT_TRUE(play) << error;
        content::AnalysisOptions exact;
        exact.maxSeconds = 0;  // a state budget only: the figures must not hang on how busy the machine is
        exact.coins = content::CoinsAtStart(files, row.level, true);
        const auto a = play->Analyse(exact);
        EXPECT_TRUE(a.complete);
        EXPECT_TRUE(a.winnable) << "unwinnable";
        EXPECT_TRUE(a.loseable) << "cannot be lost";
        EXPECT_EQ(a.needsBuy, row.needsBuy);
        EXPECT_NEAR(a.randomWinRate, row.randomWinRate, 0.05);
        EXPECT_NEAR(a.greedyWinRate, row.greedyWinRate, 0.05);
        if (row.level <= 2) {
            EXPECT_GE(a.randomWinRate, 0.4) << "the first levels are easy";
        }
    }
}

TEST_F(LevelCurve, RandomPlayersWinLessAsTheNumberRises) {
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    std::vector<double> numbers, rates;
    for (int n = 1; n <= 40; ++n) {
        std::string error;
        const auto play =
            content::LevelPlay::Make(content::LevelForNumber(files, n, true).level, StackRule::Three, error);
        ASSERT_TRUE(play) << error;
        numbers.push_back(n);
        rates.push_back(play->WinRate(false, 1000, 1));
    }
    // Rates that fell at every step would give -1; stopping at -0.7 lets single levels be easier
    // than the one before while the trend still holds.
    EXPECT_LE(Spearman(numbers, rates), -0.7);
}
