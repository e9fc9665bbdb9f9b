#include <gtest/gtest.h>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "support/TestWorld.h"

using content::LevelData;
using content::LevelPlay;

namespace {

struct Solver : ::testing::Test, testing_support::TestWorld {};

LevelData::Brick Brick(const std::string& id, const char* colour, float length, glm::vec3 pos) {
    return {id, *content::ParseLevelColor(colour), {length, 0.5f, 1.0f}, pos, 0.0f};
}

// Six free bricks of two colours in a row, far enough apart that each is free, and one lorry.
LevelData SixFree(float length) {
    LevelData level;
    const char* colours[] = {"red", "blue", "red", "blue", "red", "blue"};
    for (int i = 0; i < 6; ++i) {
        level.bricks.push_back(Brick("k" + std::to_string(i), colours[i], length, {0.0f, 0.25f, -2.0f + 1.5f * i}));
    }
    level.lanes.push_back({{{-3, 0, -6}}});
    return level;
}

// Three reds that pay for a lane, then blue and yellow towers that need two lorries at once.
LevelData NeedsALane() {
    LevelData level;
    level.bricks = {Brick("r1", "red", 1, {-4, 0.25f, 4}), Brick("r2", "red", 1, {-2, 0.25f, 4}),
                    Brick("r3", "red", 1, {0, 0.25f, 4}),  Brick("y1", "yellow", 1, {-4, 0.25f, 0}),
                    Brick("b1", "blue", 1, {-4, 0.75f, 0}), Brick("y2", "yellow", 1, {0, 0.25f, 0}),
                    Brick("b2", "blue", 1, {0, 0.75f, 0}),  Brick("b3", "blue", 1, {4, 0.25f, 0}),
                    Brick("y3", "yellow", 1, {4, 0.75f, 0})};
    level.lanes = {{{{-3, 0, -6}}}, {{{-3, 0, -9}}}};
    level.buyLorries = {{{3, 0, -9}, 5}};
    return level;
}

LevelPlay Play(const LevelData& level, StackRule rule = StackRule::Three) {
    std::string error;
    auto play = LevelPlay::Make(level, rule, error);
    EXPECT_TRUE(play) << error;
    return *play;
}

}  // namespace

TEST_F(Solver, FindsWhatCanBeWonAndLost) {
    struct Case {
        const char* what;
        LevelData level;
        bool winnable, loseable, needsBuy;
        int trapDepth;
    } cases[] = {
        // A wrong colour on a row of 1-long bricks mixes the only layer: over at once.
        {"1-long bricks", SixFree(1), true, true, false, 0},
        // A 3-long first brick keeps the bottom layer pure whatever follows: nothing loses.
        {"3-long bricks", SixFree(3), true, false, false, 0},
        // Two blues on the one lorry before the lane is bought leave no safe brick: two taps, the last one mixes.
        {"a lane to buy", NeedsALane(), true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelPlay play = Play(c.level);
        const auto a = play.Analyse({200, 1, 1'000'000});
        EXPECT_TRUE(a.complete);
        EXPECT_EQ(a.winnable, c.winnable);
        EXPECT_EQ(a.loseable, c.loseable);
        EXPECT_EQ(a.needsBuy, c.needsBuy);
        EXPECT_EQ(a.trapDepth, c.trapDepth);
        EXPECT_TRUE(play.Wins(a.solution));
        EXPECT_FALSE(play.Wins(a.losingLine));
    }
}

TEST_F(Solver, PlayersWinAsOftenAsTheirOddsSay) {
    const LevelPlay play = Play(SixFree(1));
    // A random player must pick the two other bricks of the first colour: 2/5 * 1/4.
    EXPECT_NEAR(play.WinRate(false, 4000, 7), 0.1, 0.02);
    EXPECT_EQ(play.WinRate(true, 500, 7), 1.0);
    EXPECT_EQ(play.WinRate(false, 300, 7), play.WinRate(false, 300, 7)) << "seeded";
}

TEST_F(Solver, ABrickWalledInOnEverySideJamsThePile) {
    LevelData level = SixFree(1);
    level.bricks.resize(3);
    level.bricks[1].color = level.bricks[0].color;
    level.walls = {{{0, 0.5f, -2.6f}, {1.4f, 1, 0.2f}, 0}, {{0, 0.5f, -1.4f}, {1.4f, 1, 0.2f}, 0},
                   {{-0.6f, 0.5f, -2}, {0.2f, 1, 1}, 0},   {{0.6f, 0.5f, -2}, {0.2f, 1, 1}, 0}};
    const auto a = Play(level).Analyse({10, 1, 100'000});
    EXPECT_FALSE(a.winnable);
    EXPECT_TRUE(a.loseable);
    EXPECT_EQ(a.trapDepth, 2) << "the two free bricks can still be taken";
}

TEST_F(Solver, GeneratedLevelsAreTheSameEveryTimeAndWinnable) {
    for (int number : {9, 21, 40, 57, 200, 1000, 2147483647}) {
        SCOPED_TRACE(number);
        const LevelData level = content::MakeLevel(number);
        EXPECT_EQ(content::LevelFileText(level), content::LevelFileText(content::MakeLevel(number)));
        std::vector<content::LevelFault> faults;
        const auto reread = content::CheckLevel(content::LevelFileText(level), "generated.json", faults);
        ASSERT_TRUE(reread) << (faults.empty() ? "" : faults[0].pointer + ": " + faults[0].problem);
        EXPECT_EQ(content::LevelFileText(*reread), content::LevelFileText(level)) << "exports read back whole";
        const LevelPlay play = Play(level);
        const auto line = play.FindWin(1'000'000);
        ASSERT_TRUE(line);
        EXPECT_TRUE(play.Wins(*line));
    }
    EXPECT_NE(content::LevelFileText(content::MakeLevel(30)), content::LevelFileText(content::MakeLevel(31)));
}

TEST_F(Solver, NumbersPastTheFilesAreMadeOrWrap) {
    std::vector<LevelData> files(3);
    for (std::size_t i = 0; i < files.size(); ++i) files[i].file = std::to_string(i + 1) + ".json";
    struct Case {
        int number;
        bool generate;
        std::string file;  // empty: generated
    } cases[] = {{1, true, "1.json"}, {0, true, "1.json"}, {-5, false, "1.json"}, {3, true, "3.json"},
                 {4, true, ""},       {4, false, "1.json"}, {8, false, "2.json"}, {57, true, ""}};
    for (const Case& c : cases) {
        const auto pick = content::LevelForNumber(files, c.number, c.generate);
        EXPECT_EQ(pick.generated, c.file.empty()) << c.number;
        if (!c.file.empty()) {
            EXPECT_EQ(pick.level.file, c.file) << c.number;
        }
    }
}

// The search from a position: the start answers like the analysis; a position in play counts what stands on the
// lorries and what is in flight; a lost position says so; a position that does not fit the level is refused.
TEST_F(Solver, APositionInPlayIsSearchedFromWhereItStands) {
    const LevelPlay play = Play(NeedsALane());
    const auto start = play.Search(play.StartPosition());
    ASSERT_EQ(start.winnable, std::optional<bool>(true)) << start.error;
    ASSERT_FALSE(start.line.empty());
    EXPECT_EQ(start.next, start.line.front());
    EXPECT_TRUE(play.Wins(start.line)) << "the line wins from the start";

    // Two reds on the lorry and the third in flight to it: the lorry pays, and the lane can be bought.
    content::LevelPosition p = play.StartPosition();
    p.pile = {"y1", "b1", "y2", "b2", "b3", "y3"};
    p.lanes[0][0].layers = {{"r1", "r2"}};
    p.inFlight = {{"r3", 0, 0}};
    const auto paid = play.Search(p);
    ASSERT_EQ(paid.winnable, std::optional<bool>(true)) << paid.error;
    EXPECT_EQ(paid.next, paid.line.front());
    EXPECT_EQ(paid.line.size(), 7u) << "the six bricks left and the lane";
    EXPECT_NE(std::find(paid.line.begin(), paid.line.end(), "buy-0"), paid.line.end()) << "the level needs the lane";

    // A blue in flight to a lorry that holds a yellow mixes its only layer's row: the level is lost.
    content::LevelPosition lost = play.StartPosition();
    lost.pile = {"r1", "r2", "r3", "y2", "b2", "b3", "y3"};
    lost.lanes[0][0].layers = {{"y1"}};
    lost.inFlight = {{"b1", 0, 0}};
    const auto over = play.Search(lost);
    EXPECT_EQ(over.winnable, std::optional<bool>(false));
    EXPECT_TRUE(over.next.empty());

    // With the blue on the yellow lorry's lane bought, the same pile is still open.
    content::LevelPosition two = lost;
    two.inFlight.clear();
    two.pile.push_back("b1");
    two.lanes[1][0].layers = {};
    two.openLanes = 2;
    two.bought = {true};
    EXPECT_TRUE(play.Search(two).winnable.has_value());

    struct Bad {
        const char* what;
        content::LevelPosition position;
    } bad[] = {{"an unknown brick", [&] { auto q = p; q.pile.push_back("zz"); return q; }()},
               {"a brick twice", [&] { auto q = p; q.pile.push_back("r1"); return q; }()},
               {"a lane too many", [&] { auto q = p; q.lanes.emplace_back(1); return q; }()},
               {"a lorry that is not there", [&] { auto q = p; q.inFlight = {{"r3", 0, 2}}; return q; }()}};
    for (const Bad& b : bad) {
        const auto v = play.Search(b.position);
        EXPECT_FALSE(v.winnable.has_value()) << b.what;
        EXPECT_FALSE(v.error.empty()) << b.what;
    }
}

// A search that runs out of its budget says that it does not know, not that the level is lost.
TEST_F(Solver, ASearchOutOfBudgetKnowsNothing) {
    const LevelPlay play = Play(content::MakeLevel(300));
    const auto v = play.Search(play.StartPosition(), 1);
    EXPECT_FALSE(v.winnable.has_value());
    EXPECT_TRUE(v.error.empty());
    EXPECT_TRUE(v.next.empty());
}
