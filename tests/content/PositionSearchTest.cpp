#include <gtest/gtest.h>

#include <algorithm>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "content/levels/SolverJudge.h"
#include "support/TestWorld.h"

namespace {

struct SlicedSearch : ::testing::Test, testing_support::TestWorld {};

// A level's start, without coins and with enough for a lane, and one with two bricks of other colours on the
// first lorry's two layers, which the search must walk much further through.
std::vector<content::LevelPosition> Positions(const content::LevelData& level, const content::LevelPlay& play) {
    std::vector<content::LevelPosition> positions = {play.StartPosition(), play.StartPosition(25)};
    content::LevelPosition mixed = play.StartPosition();
    const auto other = std::find_if(level.bricks.begin(), level.bricks.end(),
                                    [&](const auto& b) { return b.color != level.bricks[0].color; });
    if (other != level.bricks.end()) {
        std::erase(mixed.pile, level.bricks[0].id);
        std::erase(mixed.pile, other->id);
        mixed.lanes[0][0].layers = {{level.bricks[0].id}, {other->id}};
        positions.push_back(mixed);
    }
    return positions;
}

}  // namespace

// However a search is sliced, it answers as the whole search does with the same budget: the same winnable, the
// same next step, the same count of states; a budget too small knows nothing, and a position that does not fit
// the level says why.
TEST_F(SlicedSearch, AnswersAsTheWholeSearchDoesHoweverItIsSliced) {
    std::vector<content::LevelData> levels = content::LoadLevelFolder(content::ShippedLevelsFolder());
    ASSERT_EQ(levels.size(), 20u);
    for (int n : {21, 77, 300, 1000}) levels.push_back(content::MakeLevel(n));
    int known = 0;
    for (const content::LevelData& level : levels) {
        for (StackRule rule : {StackRule::Three, StackRule::FillPlus}) {
            SCOPED_TRACE(level.name);
            std::string error;
            const auto play = content::LevelPlay::Make(level, rule, error);
            ASSERT_TRUE(play) << error;
            for (long long budget : {400'000LL, 50LL}) {
                content::PositionSearch sliced(*play, budget);
                for (const content::LevelPosition& p : Positions(level, *play)) {
                    const content::PositionVerdict whole = play->Search(p, budget, 0.0);
                    known += whole.winnable.has_value();
                    for (long long slice : {1LL, 97LL, 1'000'000LL}) {
                        sliced.Start(p);
                        while (!sliced.Run(slice)) {}
                        const content::PositionVerdict& v = sliced.Verdict();
                        EXPECT_EQ(v.winnable, whole.winnable) << "budget " << budget << " slice " << slice;
                        EXPECT_EQ(v.next, whole.next) << "budget " << budget << " slice " << slice;
                        EXPECT_EQ(v.states, whole.states) << "budget " << budget << " slice " << slice;
                    }
                }
            }
        }
    }
    EXPECT_GT(known, 0) << "some searches end within the budget";
}

// On the large piles past level 200 a line that mixes no layer is often missing or far down the search: the judge's
// budget must still answer from the start, and with a line that wins.
TEST_F(SlicedSearch, AnswersTheStartOfLargePilesWithAWinningLine) {
    const std::vector<content::LevelData> files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    for (int n : {410, 686, 775, 930}) {
        SCOPED_TRACE(n);
        std::string error;
        const auto play = content::LevelPlay::Make(content::LevelForNumber(files, n, true).level, StackRule::Three, error);
        ASSERT_TRUE(play) << error;
        const content::PositionVerdict v = play->Search(play->StartPosition(), content::kJudgeStateBudget, 0.0);
        ASSERT_EQ(v.winnable, std::optional<bool>(true));
        ASSERT_FALSE(v.line.empty());
        EXPECT_EQ(v.next, v.line.front());
        EXPECT_TRUE(play->Wins(v.line));
    }
}
