#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "support/TestWorld.h"

namespace {

struct LevelMaker : ::testing::Test, testing_support::TestWorld {};

// A sample of generated numbers: every 23rd from 21 to 1000, so each block place and every stretch of the curve
// shows up (the whole range is measured by `brickhaul levels`, not in the suite).
std::vector<int> Sample() {
    std::vector<int> numbers;
    for (int n = 21; n <= 1000; n += 23) numbers.push_back(n);
    return numbers;
}

}  // namespace

// The target: within a block of ten, rising to a hard tenth level and resting at the next block's first; the
// blocks rising to about level 300 and holding from there; level 21 no lower than a block under the files' end.
TEST_F(LevelMaker, TheCurveRisesInBlocksOfTenWithAHardEndAndARest) {
    auto blockMean = [](int block) {
        int sum = 0;
        for (int p = 1; p <= 10; ++p) sum += content::TargetDifficulty(block * 10 + p);
        return sum / 10.0;
    };
    for (int block = 2; block < 100; ++block) {
        SCOPED_TRACE(block);
        const int first = block * 10 + 1;
        for (int p = 1; p < 9; ++p) EXPECT_LE(content::TargetDifficulty(first + p - 1), content::TargetDifficulty(first + p));
        EXPECT_GT(content::TargetDifficulty(first + 9), content::TargetDifficulty(first + 8) + 5) << "a hard end";
        EXPECT_LT(content::TargetDifficulty(first + 10), content::TargetDifficulty(first + 9) - 10) << "then a rest";
        if (block < 30) {
            EXPECT_LT(blockMean(block), blockMean(block + 1));
        } else {
            EXPECT_EQ(blockMean(block), blockMean(30)) << "holds past 300";
        }
    }
    EXPECT_EQ(content::TargetDifficulty(123456), content::TargetDifficulty(931 + (123456 - 931) % 70));
}

// Bricks grow with the curve: a level past 200 lasts 60-180 s at a tap every 1.2 s; every level keeps to the loader's
// 128 and to whole lorries of three.
TEST_F(LevelMaker, BricksGrowSoThatALevelPast200LastsOneToThreeMinutes) {
    for (int n = 21; n <= 1000; ++n) {
        const int bricks = content::PlannedBricks(n);
        EXPECT_LE(bricks, 128);
        EXPECT_EQ(bricks % 3, 0);
        if (n > 200) {
            EXPECT_GE(bricks * 1.2, 60.0) << n;
            EXPECT_LE(bricks * 1.2, 180.0) << n;
        }
    }
    EXPECT_LT(content::PlannedBricks(21), content::PlannedBricks(150));
}

// Over a sample: each level is the same every time, has the planned bricks, loads as a file, and its kind names
// what it is made of; together they use every footprint, heights to 5 and more, 1 to 3 lorries a lane, up to 3
// lanes, all eight colours, uneven counts per colour, and lanes that must be bought.
TEST_F(LevelMaker, ASampleOfNumbersShowsManyKindsOfLevel) {
    std::set<std::string> footprints, colours;
    std::set<int> lorriesPerLane, lanes;
    int tall = 0, uneven = 0, buys = 0, past50 = 0;
    std::map<std::string, int> kinds;
    for (int n : Sample()) {
        SCOPED_TRACE(n);
        std::string kind, again;
        const content::LevelData level = content::MakeLevel(n, &kind);
        EXPECT_EQ(content::LevelFileText(level), content::LevelFileText(content::MakeLevel(n, &again)));
        EXPECT_EQ(kind, again);
        EXPECT_EQ(static_cast<int>(level.bricks.size()), content::PlannedBricks(n));
        std::vector<content::LevelFault> faults;
        EXPECT_TRUE(content::CheckLevel(content::LevelFileText(level), "generated.json", faults))
            << (faults.empty() ? "" : faults[0].pointer + ": " + faults[0].problem);

        ++kinds[kind];
        footprints.insert(kind.substr(0, kind.find('/')));
        const auto h = kind.find("/h");
        tall += h != std::string::npos && std::stoi(kind.substr(h + 2)) >= 5;
        lanes.insert(static_cast<int>(level.lanes.size()));
        for (const auto& lane : level.lanes) lorriesPerLane.insert(static_cast<int>(lane.lorries.size()));
        std::map<std::string, int> count;
        for (const auto& b : level.bricks) {
            for (const std::string& name : content::LevelColorNames()) {
                if (*content::ParseLevelColor(name) == b.color) ++count[name], colours.insert(name);
            }
        }
        std::set<int> counts;
        for (const auto& [name, c] : count) counts.insert(c);
        uneven += counts.size() > 1;
        if (n > 50) {
            ++past50;
            buys += kind.ends_with("/buy");
        }
    }
    EXPECT_EQ(footprints, (std::set<std::string>{"bridges", "mixed", "pyramids", "rings", "rows", "towers"}));
    EXPECT_GE(tall, 5) << "heights to 5 layers and more";
    EXPECT_EQ(lorriesPerLane, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(lanes, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(colours.size(), 8u);
    EXPECT_GE(uneven * 2, static_cast<int>(Sample().size())) << "most levels have uneven counts per colour";
    EXPECT_GE(buys * 10, past50) << "at least one in ten past level 50 is made around a lane to buy";
    // The whole range holds no kind above 3% (docs/levels.md); a sample this small can only show that no kind
    // crowds the others out.
    EXPECT_GE(kinds.size() * 4, Sample().size() * 3) << "most sampled levels are of a kind of their own";
    for (const auto& [kind, count] : kinds) EXPECT_LE(count, 4) << kind;
}

// What a player who cleared the levels before holds: the shipped files' coins, then what each generated level pays
// less the lanes bought, so a lane's price stays within what the player holds at that level.
TEST_F(LevelMaker, PricesStandAgainstTheCoinsThePlayerHolds) {
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(content::CoinsAtStart(files, 1, true), 0);
    EXPECT_EQ(content::CoinsAtStart(files, 21, true), 485) << "the files pay 5 a lorry, less the lanes of 9, 13, 20";
    int bought = 0;
    for (int n : Sample()) {
        const int coins = content::CoinsAtStart(files, n, true);
        EXPECT_GT(coins, 0);
        EXPECT_LE(content::CoinsAtStart(files, n + 1, true), coins + 5 * content::PlannedBricks(n) / 3);
        const content::LevelData level = content::MakeLevel(n);
        for (const auto& buy : level.buyLorries) {
            ++bought;
            EXPECT_LE(buy.price, coins) << n;
            EXPECT_GE(buy.price * 4, coins) << n << ": a lane costs a real share of what the player holds";
        }
    }
    EXPECT_GT(bought, 0);
    EXPECT_LT(content::CoinsAtStart(files, 1000, true), 20000) << "coins do not pile up";
}
