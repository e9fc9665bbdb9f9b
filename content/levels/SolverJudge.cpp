/*
 * Puts a level's search behind the judge interface the game calls. Judges made for one stack rule
 * share a single play, while each runs a search of its own. Start picks the position, Run advances
 * it, and the getters read what the search has found so far.
 */
#include "content/levels/SolverJudge.h"

#include <array>
#include <optional>

#include "content/levels/LevelSolver.h"

namespace content {
namespace {

class SolverJudge : public PositionJudge {
public:
    explicit SolverJudge(std::shared_ptr<const LevelPlay> play) : play_(std::move(play)), search_(*play_, kJudgeStateBudget) {}

    void Start(const LevelPosition& position) override { search_.Start(position); }
    bool Run(long long steps) override { return search_.Run(steps); }
    std::optional<bool> Winnable() const override { return search_.Verdict().winnable; }
    const std::string& NextStep() const override { return search_.Verdict().next; }
    bool LineBuys() const override { return search_.LineBuys(); }

private:
    // Must stay declared before search_: members are built in declaration order, and search_ is
    // built from *play_.
    std::shared_ptr<const LevelPlay> play_;
    PositionSearch search_;
};

}  // namespace

std::function<std::unique_ptr<PositionJudge>(StackRule)> SolverJudgeMaker(const LevelData& level) {
    struct Plays {
        LevelData level;
        std::array<std::shared_ptr<const LevelPlay>, 3> byRule;
    };
    // Copies of the returned function share this cache through the pointer.
    auto plays = std::make_shared<Plays>();
    plays->level = level;
    return [plays](StackRule rule) -> std::unique_ptr<PositionJudge> {
        // The rule's value is the index, so it must stay below 3. A failed Make leaves the slot
        // empty, and the next call tries again.
        auto& play = plays->byRule[static_cast<std::size_t>(rule)];
        if (!play) {
            std::string error;
            auto made = LevelPlay::Make(plays->level, rule, error);
            // A level beyond the solver (too many bricks or lorries) has no judge: nothing is worked out.
            if (!made) return nullptr;
            play = std::make_shared<const LevelPlay>(std::move(*made));
        }
        return std::make_unique<SolverJudge>(play);
    };
}

}  // namespace content
